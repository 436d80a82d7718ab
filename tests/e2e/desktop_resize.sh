#!/usr/bin/env bash
# Resizing the terminal in mid-lesson: after each resize the front window lies whole on the screen
# (both corners of its frame shown) with its buttons in sight, and growing again gives the space
# back; the lesson goes on by keys afterwards.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
export LC_ALL=C.UTF-8
cp "$FIX/e2e/DESK.TXT" "$WORK/"
COLUMNS_ROWS=132x43 start_mero DESK.TXT
skip_unless_desktop

# front_window_spans WIDTH WHAT: the active window's top row (╔ ... ╗) and bottom row (╚ ... ┘)
# are on the screen, the top one WIDTH columns wide when WIDTH is given.
front_window_spans() {
  local want=$1 what=$2 i=0 top bottom
  while [ "$i" -lt 50 ]; do
    top=$(screen | grep -m1 "╔.*╗" || true)
    bottom=$(screen | grep -m1 "╚.*┘" || true)
    if [ -n "$top" ] && [ -n "$bottom" ]; then
      local inner=${top#*╔}
      inner=${inner%╗*}
      [ -z "$want" ] || [ $((${#inner} + 2)) -eq "$want" ] && return 0
    fi
    sleep 0.1
    i=$((i + 1))
  done
  fail "$what: the front window is not whole on the screen (width ${want:-any}): [$top] [$bottom]"
  screen >&2
}

press_until "Is water wet?" Enter 5
keys M-n
press "Enter" "Think of a swim in the sea." "the feedback window over the question"
front_window_spans 131 "132 x 43"

for size in 80x25 80x24 100x30; do
  tmx resize-window -t "$SESSION" -x "${size%x*}" -y "${size#*x}"
  expect_screen "Enter to continue" "$size: the front window's button"
  front_window_spans "" "$size"
done
tmx resize-window -t "$SESSION" -x 80 -y 25
front_window_spans 79 "80 x 25"
tmx resize-window -t "$SESSION" -x 132 -y 43
front_window_spans 131 "back to 132 x 43: the space given back"
expect_screen "Enter to continue" "132 x 43: the button"

press "Enter" "What falls from clouds" "the lesson goes on after the resizes"
press "F7" "That is all. Thank you!" "F7"
press_until "closing the lesson" Enter 4
expect_eq "$(enter_until_exit 8)" "0" "exit code"
finish
