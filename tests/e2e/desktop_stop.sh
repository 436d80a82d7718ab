#!/usr/bin/env bash
# The desktop stopped from a shell with job control (kill -TSTP, as Ctrl-Z does for a program
# in line mode) gives the terminal back while it is stopped: no mouse or keypad mode left on,
# the alternate screen left, so the shell's own lines are readable. fg takes it again with the
# screen drawn anew and the keys working; stopped by SIGSTOP, which it cannot catch, it draws
# its screen anew when continued. The lesson then ends normally with its records written.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
cp "$FIX/e2e/DESK.TXT" "$WORK/"

# An interactive shell in the pane, so the program runs as a job of its own.
tmx new-session -d -x 80 -y 25 -s "$SESSION" \
  "cd '$WORK' && env TERM=xterm-256color PS1='shell> ' bash --norc --noprofile -i"
wait_for "shell>" 10 || { fail "the shell's prompt"; finish; }
# The shell goes on with its command line when the job stops, so the exit code is fg's, asked
# for once the program has ended.
keys "clear; '$MERO' DESK.TXT" Enter
skip_unless_desktop
expect_screen "Desktop Check" "the title page"
pid=$(mero_pid)
[ -n "$pid" ] || { fail "the program's process"; finish; }

modes() { tmx display -p -t "$SESSION" 'alt=#{alternate_on} keypad=#{keypad_flag} mouse=#{mouse_any_flag} cursor=#{cursor_flag}'; }
stopped() {
  local i=0
  while [ "$i" -lt 100 ]; do
    [ "$(ps -o stat= -p "$pid" | cut -c1)" = "T" ] && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

kill -TSTP "$pid"
stopped || fail "SIGTSTP: the program stops"
expect_screen "Stopped" "SIGTSTP: the shell tells of the stopped job"
expect_eq "$(modes)" "alt=0 keypad=0 mouse=0 cursor=1" "SIGTSTP: the terminal given back while stopped"
keys "fg" Enter
expect_screen "Desktop Check" "fg: the title page drawn again"
screen | grep -qF "Stopped" && fail "fg: the shell's lines are gone from the desktop"
expect_eq "$(modes)" "alt=1 keypad=1 mouse=1 cursor=0" "fg: the desktop's modes again"

kill -STOP "$pid"
stopped || fail "SIGSTOP: the program stops"
expect_screen "Stopped" "SIGSTOP: the shell tells of the stopped job"
keys "fg" Enter
wait_gone "Stopped" "SIGCONT: the screen drawn anew"
expect_screen "Desktop Check" "SIGCONT: the title page"

press_until "Is water wet?" Enter 5
press "F7" "That is all. Thank you!" "F7 after the stops"
press_until "closing the lesson" Enter 4
i=0
while [ "$i" -lt 8 ] && [ -n "$(mero_pid)" ]; do
  keys Enter
  sleep 0.5
  i=$((i + 1))
done
[ -z "$(mero_pid)" ] || fail "the program ended after the good-bye"
keys "echo \$? > exit.rc" Enter
expect_eq "$(exit_code 10)" "0" "exit code after the stops"
expect_eq "$(modes)" "alt=0 keypad=0 mouse=0 cursor=1" "the terminal given back at the end"
[ -e "$WORK/DESK.PET" ] || fail "the performance file DESK.PET is written"
finish
