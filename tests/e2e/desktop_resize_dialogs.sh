#!/usr/bin/env bash
# Dialogs on a terminal resized to its smallest size, 80 x 20: a long list
# picker is laid out again for the rows there are (its list shorter, its
# buttons in sight) and given its rows back when the terminal grows; the file
# dialog opened there fits whole, its frame and information lines shown.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
export LC_ALL=C.UTF-8
{
  printf '%s\n' ':ExerciseName' 'LONG' ':INTRO' '^TWelcome|A long list follows.' \
    ':Q1' '^TLong list|Pick an item.' ':Q1.LIST' '/Items:'
  for i in $(seq 1 25); do printf '@Item number %d\n' "$i"; done
  printf '%s\n' ':Q1.A!' 'The first, right.' ':Q1.NQ' 'GOODBYE' ':GOODBYE' '^TThe end|Bye now.'
} > "$WORK/LONG.TXT"
COLUMNS_ROWS=80x24 start_mero LONG.TXT
skip_unless_desktop

# shows_re REGEX WHAT: until a row of the screen matches REGEX, or fail.
shows_re() {
  local i=0
  while [ "$i" -lt 50 ]; do
    screen | grep -q -- "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "$2: no row matches [$1]"
  screen >&2
}
# picker_whole WHAT: the picker's frame and both of its buttons are on the screen.
picker_whole() {
  expect_screen "Esc-Cancel" "$1: the picker's buttons"
  shows_re "╚═*╝" "$1: the picker's bottom frame"
  shows_re "╔═\[■\]═* Long list" "$1: the picker's top frame"
}

press_until "1. Item number 1" Enter 5
expect_screen "14. Item number 14" "80 x 24: fourteen items in sight"
picker_whole "80 x 24"
tmx resize-window -t "$SESSION" -x 80 -y 20
wait_gone "14. Item number 14" "80 x 20: the list is shorter"
picker_whole "80 x 20"
expect_screen "More ↓" "80 x 20: the More indicator"
tmx resize-window -t "$SESSION" -x 80 -y 24
expect_screen "14. Item number 14" "back to 80 x 24: the rows given back"
picker_whole "back to 80 x 24"
press "Enter" "The first, right." "the picker still chooses"

tmx resize-window -t "$SESSION" -x 80 -y 20
expect_screen "Enter to continue" "80 x 20: the feedback's button"
press "F3" "Open file" "F3 at 80 x 20"
expect_screen "LONG.TXT" "the file dialog's list"
shows_re "╔═\[■\]═* Open file" "80 x 20: the file dialog's top frame"
shows_re "╚═*╝" "80 x 20: the file dialog's bottom frame"
expect_screen "$(basename "$WORK")/*.TXT" "80 x 20: the directory line of the information pane"
keys Escape
wait_gone "Open file" "Esc closes the file dialog"
press "F7" "Bye now." "F7"
expect_eq "$(enter_until_exit 8)" "0" "exit code"
finish
