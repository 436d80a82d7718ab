#!/usr/bin/env bash
# The desktop with a lesson saved as UTF-8: its letters and signs shown as
# themselves (not as two code page 437 characters each), and an answer typed
# in UTF-8 reaching the lesson as code page 437, where the pattern written in
# the lesson matches it.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
printf '%s\n' ':ExerciseName' 'ENC' ':INTRO' '^TCafé|Café at 20°C, ^S 4.' \
  ':Q1' '^TCoffee|Where do we drink coffee?' ':Q1.CHOICES' 'R:=CAFé' ':Q1.R!' 'Yes, in a café.' \
  ':Q1.NQ' 'GOODBYE' ':GOODBYE' 'Bye.' > "$WORK/ENC.TXT"
start_mero ENC.TXT
skip_unless_desktop

press_until "Café at 20°C, §" Enter 4
if screen | grep -qF "├"; then fail "UTF-8 shown as code page 437 pairs: $(screen)"; fi
press "Enter" "Where do we drink coffee?" "the free-response question"
keys -l "café"
press "Enter" "Yes, in a café." "the answer typed in UTF-8 matches"
expect_eq "$(enter_until_exit 10)" "0" "exit code"
finish
