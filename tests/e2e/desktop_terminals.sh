#!/usr/bin/env bash
# Terminals that cannot show the desktop: TERM=dumb runs the line-mode console on the terminal,
# as a pipe does (the lesson can be answered and ends cleanly), without style sequences; a TERM
# nobody describes gives its clean error. And every signal that ends the program gives the
# terminal back whole: no keypad or mouse mode left on, the alternate screen left, the cursor
# shown.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
cp "$FIX/e2e/DESK.TXT" "$WORK/"

MERO_TERM=dumb start_mero DESK.TXT
expect_screen "Desktop Check" "TERM=dumb: the title page as text"
expect_screen "1) Enter to continue *" "TERM=dumb: the console's numbered buttons"
screen | grep -q "File  Edit" && fail "TERM=dumb: no menu bar"
# A dumb terminal would print style sequences as they are: the text comes plain.
tmx capture-pane -e -p -t "$SESSION" | grep -q $'\e\\[1m' && fail "TERM=dumb: no bold or other style sequences"
press_until "Is water wet?" Enter 5
keys C-d
expect_eq "$(exit_code 10)" "0" "TERM=dumb: Ctrl-D ends the lesson"
stop_mero

MERO_TERM=no-such-terminal-here start_mero DESK.TXT
expect_screen "the desktop cannot start on this terminal" "an unknown TERM: its error"
expect_screen "'no-such-terminal-here' (TERM) is installed" "an unknown TERM: the type named"
expect_screen "or use --console" "an unknown TERM: the way on"
expect_eq "$(exit_code 10)" "1" "an unknown TERM: exit code"
stop_mero
rm -f "$WORK/exit.rc"
tmx new-session -d -x 80 -y 25 -s "$SESSION" "cd '$WORK' && env -u TERM '$MERO' DESK.TXT; echo \$? > exit.rc; sleep 60"
expect_screen "the desktop cannot start on this terminal: TERM is not set" "no TERM: its error"
expect_eq "$(exit_code 10)" "1" "no TERM: exit code"
stop_mero

# modes: what the pane's terminal has switched on after the program ended.
modes() { tmx display -p -t "$SESSION" 'alt=#{alternate_on} keypad=#{keypad_flag} cursorkeys=#{keypad_cursor_flag} mouse=#{mouse_any_flag} cursor=#{cursor_flag}'; }
for sig in TERM HUP INT QUIT SEGV; do
  start_mero DESK.TXT
  skip_unless_desktop
  expect_screen "Desktop Check" "SIG$sig: the title page"
  pid=$(mero_pid)
  [ -n "$pid" ] || { fail "SIG$sig: the program's process"; stop_mero; continue; }
  kill "-$sig" "$pid"
  [ "$(exit_code 10)" != "running" ] || fail "SIG$sig: the program ended"
  expect_eq "$(modes)" "alt=0 keypad=0 cursorkeys=0 mouse=0 cursor=1" "SIG$sig: the terminal given back"
  stop_mero
done

# The same after a normal end.
start_mero DESK.TXT
skip_unless_desktop
press "F7" "That is all. Thank you!" "F7 at the start"
press_until "closing the lesson" Enter 4
expect_eq "$(enter_until_exit 8)" "0" "exit code after F7"
expect_eq "$(modes)" "alt=0 keypad=0 cursorkeys=0 mouse=0 cursor=1" "a normal end gives the terminal back"
finish
