#!/usr/bin/env bash
# The desktop in tmux: menu bar and status line captions, a hypertext phrase,
# the history and back, F1 help, the About box, a choice, a free response
# with Hint and Give Up, a choose-all question, a list picker, and the end.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
cp "$FIX/e2e/DESK.TXT" "$WORK/"
start_mero DESK.TXT
skip_unless_desktop

top=$(row 0)
for caption in "≡" "File" "Edit" "Window" "Options"; do
  echo "$top" | grep -qF "$caption" || fail "menu bar caption $caption: $top"
done
expect_screen "F1 Help  F7 Exit Program  PgUp History" "status line"

press_until "Welcome" Enter 4
press "Enter" "Is water wet?" "the first question"
expect_screen " Yes " "the Yes button"

# Hypertext: Shift-Tab to the text, Tab selects the phrase, Enter follows it.
keys BTab
keys Tab
press "Enter" "Evaporation: liquid water turning into vapour" "the hypertext window"
expect_screen "Alt-Go Back" "the Go Back status line over a hypertext window"
press "Enter" "F7 Exit Program" "Go Back from the hypertext window"
front_title_is "Wet water" "after Go Back"

# History: PgUp on the first row opens it at its end; PgDn at the end leaves it.
press "PgUp" "History Window" "PgUp opens the history"
expect_screen "Welcome. The sun drives evaporation" "the history holds the pages shown"
expect_screen "Alt-Go Back" "the Go Back status line over the history"
press "PgDn" "F7 Exit Program" "PgDn at the end of the history"
front_title_is "Wet water" "back from the history"

# F1: the help page in a window with a close box; Go Back leaves it.
press "F1" "Alt-Go Back" "F1 opens the help window"
front_title_is "[■]" "the help window in front"
press "M-g" "F7 Exit Program" "Go Back from the help window"
front_title_is "Wet water" "after the help window"

# F8: the About box names the exercise; Enter closes it.
press "F8" "About" "F8 opens the About box"
expect_screen "Exercise: DESK (1.0)" "the About box shows the exercise title line"
keys Enter
wait_gone "Exercise: DESK (1.0)" "Enter closes the About box"

# A choice: the hot key only focuses the button, Enter answers.
keys M-y
press "Enter" "Right, water is wet." "answering Yes"
press "Enter" "What falls from clouds" "the free-response question"

# The history now holds the answer.
press "PgUp" "You answered: YES" "the answer line in the history"
expect_screen "Alt-Go Back" "the Go Back status line over the history"
press "Escape" "F7 Exit Program" "Esc leaves the history"
front_title_is "From the clouds" "back from the history with Esc"

# A free response that does not match, then Hint and Give Up.
keys -l snow
press "Enter" '"SNOW" not recognized' "the no-match feedback"
press "Enter" "Give Up" "Hint and Give Up offered on the second try"
expect_screen "Hint" "the Hint button"
keys M-h
press "Enter" "It begins with the letter R." "the hint"
press "Enter" "Give Up" "back at the question after the hint"
keys M-g
press "Enter" "The answer is rain." "the give-up page"
press_until "Which of these are states of water?" Enter 3

# Choose all: tick the first and the third box, then Enter.
expect_screen "[ ] 1  [ ] 2  [ ] 3" "three check boxes"
keys Space Right Right Space
expect_screen "[X] 1  [ ] 2 " "the first box ticked"
press "Enter" "vapour is water as a gas" "the choose-all feedback"
# A list question: two panes, the description follows the cursor.
press_until "1. Glaciers" Enter 3
expect_screen "Huge sheets of ice near the poles." "the first item's description"
expect_screen "Esc-Cancel" "the picker's buttons"
press "Down" "The water we see every day." "the second item's description"
press "Enter" "Lakes hold only a small part" "the feedback for the second item"
press_until "That is all. Thank you!" Enter 3
expect_eq "$(enter_until_exit 8)" "0" "exit code at the end of the lesson"
finish
