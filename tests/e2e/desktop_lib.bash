# Helpers of the desktop end-to-end scripts: the program in tmux at 80 x 25
# on a private socket, keys sent with send-keys, the screen read with
# capture-pane. Source after lib.bash.
SOCK="${MERO_E2E_SOCKET:-mero-e2e}-$$"  # MERO_E2E_SOCKET names the private socket
# The program runs in $WORK: name it by its full path.
MERO=$(cd "$(dirname "$MERO")" && pwd)/$(basename "$MERO")
SESSION=desk
tmx() { tmux -L "$SOCK" "$@"; }
cleanup_desktop() {
  tmx kill-server >/dev/null 2>&1 || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCK"
  rm -rf "$WORK"
}
trap cleanup_desktop EXIT

command -v tmux >/dev/null || { echo "skipped: tmux is not installed"; exit 0; }

# start_mero ARGS...: runs the program in $WORK; its exit code lands in
# $WORK/exit.rc and the pane stays open a while to show the last screen.
# COLUMNS_ROWS (default 80x25) and MERO_TERM (default xterm-256color) set the
# terminal.
start_mero() {
  local args="" size=${COLUMNS_ROWS:-80x25}
  for a in "$@"; do args+=" '$a'"; done
  rm -f "$WORK/exit.rc"
  tmx new-session -d -x "${size%x*}" -y "${size#*x}" -s "$SESSION" \
    "cd '$WORK' && TERM=${MERO_TERM:-xterm-256color} '$MERO'$args; echo \$? > '$WORK/exit.rc'; sleep 60"
}
# stop_mero: ends the session (the next start_mero opens a new one).
stop_mero() {
  tmx kill-session -t "$SESSION" >/dev/null 2>&1 || true
  # The server ends with its last session a moment later: a session started
  # meanwhile would meet a server on its way out ("server exited unexpectedly").
  local i=0
  while [ "$i" -lt 40 ] && ! tmx list-sessions >/dev/null 2>&1 &&
    [ -e "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCK" ]; do
    sleep 0.05
    i=$((i + 1))
  done
}
# send_bytes BYTES: writes the bytes to the program in one write (printf
# escapes such as \033 are understood).
send_bytes() { tmx send-keys -t "$SESSION" -H $(printf "$1" | od -An -tx1); }
# mero_pid: the process id of the program in the pane.
mero_pid() { ps -o pid=,comm= --ppid "$(tmx display -p -t "$SESSION" '#{pane_pid}')" | awk '$2 == "mero" {print $1}'; }
screen() { tmx capture-pane -p -t "$SESSION"; }
keys() { tmx send-keys -t "$SESSION" "$@"; }
# wait_for TEXT [SECONDS]: until the screen shows TEXT (fixed string).
wait_for() {
  local text=$1 limit=${2:-10} i=0
  while [ "$i" -lt $((limit * 10)) ]; do
    screen | grep -qF -- "$text" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}
# expect_screen TEXT WHAT: wait for TEXT or fail, printing the screen.
expect_screen() {
  if ! wait_for "$1" "${3:-10}"; then
    fail "$2: the screen does not show [$1]"
    screen >&2
    return 1
  fi
}
# press KEY TEXT WHAT: send a key, then wait for TEXT.
press() {
  keys "$1"
  expect_screen "$2" "$3"
}
# row N: one row of the screen (0 is the top).
row() { screen | sed -n "$(($1 + 1))p"; }
# exit_code SECONDS: the program's exit code once it has ended, or "running".
exit_code() {
  local limit=${1:-10} i=0
  while [ "$i" -lt $((limit * 10)) ]; do
    [ -s "$WORK/exit.rc" ] && { cat "$WORK/exit.rc"; return 0; }
    sleep 0.1
    i=$((i + 1))
  done
  echo running
}
# skip_unless_desktop: the desktop shows its menu bar, or the program says it
# runs in line mode on this terminal: then the script skips.
skip_unless_desktop() {
  local i=0
  while [ "$i" -lt 100 ]; do
    local s
    s=$(screen)
    if echo "$s" | head -1 | grep -q "File"; then return 0; fi
    if echo "$s" | grep -qE '^> |\(Enter to continue\)|Enter to continue \*'; then
      echo "skipped: the program runs its line-mode front end on a terminal (no desktop yet)"
      exit 0
    fi
    sleep 0.1
    i=$((i + 1))
  done
  echo "FAIL: neither the desktop nor the line mode came up" >&2
  screen >&2
  exit 1
}
# press_until TEXT KEY [TIMES]: send KEY until TEXT shows (at most TIMES).
press_until() {
  local text=$1 key=$2 times=${3:-5} i=0
  while [ "$i" -lt "$times" ]; do
    keys "$key"
    wait_for "$text" 2 && return 0
    i=$((i + 1))
  done
  fail "[$text] did not show after $times x $key"
  screen >&2
  return 1
}
# front_title_is TITLE WHAT: until the window in front (its title on row 1)
# is TITLE, or fail.
front_title_is() {
  local i=0
  while [ "$i" -lt 50 ]; do
    row 1 | grep -qF -- "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "$2: the front window is not [$1]: $(row 1)"
  return 1
}
# enter_until_exit [TIMES]: Enter through the closing screens until the
# program has ended; prints its exit code (or "running").
enter_until_exit() {
  local times=${1:-8} i=0
  while [ "$i" -lt "$times" ]; do
    [ -s "$WORK/exit.rc" ] && break
    keys Enter
    sleep 0.5
    i=$((i + 1))
  done
  exit_code 5
}
# wait_gone TEXT WHAT: until the screen no longer shows TEXT, or fail.
wait_gone() {
  local i=0
  while [ "$i" -lt 50 ]; do
    screen | grep -qF -- "$1" || return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "$2: [$1] is still on the screen"
}
