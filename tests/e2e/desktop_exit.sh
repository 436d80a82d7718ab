#!/usr/bin/env bash
# F7 in the middle of a lesson leads through the good-bye screens to a clean
# exit: the terminal is given back, the statistics and the usage log written.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
cp "$FIX/e2e/DESK.TXT" "$WORK/"
start_mero DESK.TXT
skip_unless_desktop

press_until "Is water wet?" Enter 5
press "F7" "That is all. Thank you!" "F7 goes to the good-bye page"
press_until "closing the lesson" Enter 4
expect_eq "$(enter_until_exit 8)" "0" "exit code after F7"
row 0 | grep -qF "Options" && fail "the menu bar is still on the screen after the end: $(row 0)"
[ -e "$WORK/DESK.PET" ] || fail "the performance file DESK.PET is written"
grep -qF ",DESK,1.0," "$WORK/MERO91.DAT" 2>/dev/null || fail "the usage log has the run's line"
finish
