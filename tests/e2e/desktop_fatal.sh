#!/usr/bin/env bash
# A fatal end on the desktop is shown once, in its error box: after the box
# is closed and the terminal restored, the message is not printed again on
# the terminal; exit code 1.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
printf '%s\n' ':ExerciseName' 'BADNUM' ':INTRO' 'Hi' ':Q1' 'How many?' ':Q1.NUMCHOICES' 'abc|xyz' > "$WORK/BADNUM.TXT"
start_mero BADNUM.TXT
skip_unless_desktop
press_until "Error with label" Enter 6
expect_eq "$(enter_until_exit 6)" "1" "exit code of a lesson error"
sleep 0.3
if screen | grep -q "Error with label\|Please contact"; then
  fail "the message is printed again after the desktop: $(screen)"
fi
finish
