#!/usr/bin/env bash
# The mouse on the desktop, with mouse reports sent in one write the way terminals send them
# (SGR and X10 forms): a press and its release in one read press a button; odd sequences (a
# release without a press, a press without a release, a drag off the screen, clicks on a frame
# or a shadow, the wheel, two quick clicks) never hang the program or lose the key after them.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
export LC_ALL=C.UTF-8
cp "$FIX/e2e/DESK.TXT" "$WORK/"
start_mero DESK.TXT
skip_unless_desktop

# col TEXT ROW: the column where TEXT starts on screen row ROW (0-based).
col() {
  local line prefix
  line=$(row "$2")
  prefix=${line%%"$1"*}
  echo "${#prefix}"
}
# Mouse reports at 0-based screen cells: SGR press and release, X10 press and release.
sgr_down() { printf '\\033[<%d;%d;%dM' "${3:-0}" $(($1 + 1)) $(($2 + 1)); }
sgr_up() { printf '\\033[<0;%d;%dm' $(($1 + 1)) $(($2 + 1)); }
sgr_drag() { printf '\\033[<32;%d;%dM' $(($1 + 1)) $(($2 + 1)); }
x10() { printf '\\033[M\\%03o\\%03o\\%03o' $((32 + $1)) $((33 + $2)) $((33 + $3)); }
clock() { row 0 | grep -oE '[0-9]+:[0-9]{2}:[0-9]{2}'; }

press_until "Is water wet?" Enter 5
expect_screen " No " "the No button"
buttons=$(screen | grep -n "► Yes" | cut -d: -f1)
brow=$((buttons - 1))
no=$(($(col " No " "$brow") + 2))

# Sequences that press nothing: a release alone, a drag from the button off the screen, clicks on
# the window's frame, on the button's shadow and on the shadow below it, the wheel over the text.
send_bytes "$(sgr_up 40 10)"
send_bytes "$(sgr_down "$no" "$brow")$(sgr_drag 150 60)$(sgr_up 150 60)"
send_bytes "$(sgr_down 0 1)$(sgr_up 0 1)$(sgr_down $((no + 5)) "$brow")$(sgr_up $((no + 5)) "$brow")"
send_bytes "$(sgr_down "$no" $((brow + 1)))$(sgr_up "$no" $((brow + 1)))"
send_bytes "$(sgr_down 30 5 64)$(sgr_down 30 5 65)$(sgr_down 30 5 64)"
before=$(clock)
sleep 1.2
[ "$(clock)" != "$before" ] || fail "the clock goes on after odd mouse reports"
expect_screen "Is water wet?" "still at the question after odd mouse reports"
wait_gone "Think of a swim" "nothing was pressed by them"

# A press and its release in one read press the button.
send_bytes "$(sgr_down "$no" "$brow")$(sgr_up "$no" "$brow")"
expect_screen "Think of a swim in the sea." "a click in one read answers No"

# row_of TEXT: the screen row (0-based) that shows TEXT.
row_of() { echo $(($(screen | grep -nF -- "$1" | head -1 | cut -d: -f1) - 1)); }

# A press without a release, then Enter in the same read: the key is not lost.
crow=$(row_of "Enter to continue")
cont=$(($(col "Enter to continue" "$crow") + 2))
send_bytes "$(sgr_down "$cont" "$crow")\r"
expect_screen "What falls from clouds" "Enter after a press without release"

# A click in the X10 form, press and release in one read, on Enter when done.
keys -l rain
expect_screen "rain" "the typed answer"
drow=$(row_of "Enter when done")
done_at=$(($(col "Enter when done" "$drow") + 2))
send_bytes "$(x10 0 "$done_at" "$drow")$(x10 3 "$done_at" "$drow")"
expect_screen "Yes: RAIN." "an X10 click answers"

# Two quick clicks on the continue button: the lesson goes on and is still answered by keys.
crow=$(row_of "Enter to continue")
cont=$(($(col "Enter to continue" "$crow") + 2))
send_bytes "$(sgr_down "$cont" "$crow")$(sgr_up "$cont" "$crow")$(sgr_down "$cont" "$crow")$(sgr_up "$cont" "$crow")"
expect_screen "Which of these are states of water?" "two quick clicks went on to the next question"
keys Space
expect_screen "[X] 1" "keys still work after the clicks"

press "F7" "That is all. Thank you!" "F7 after the mouse"
press_until "closing the lesson" Enter 4
expect_eq "$(enter_until_exit 8)" "0" "exit code"
finish
