#!/usr/bin/env bash
# The whole lesson at the terminal sizes people have (80 x 24, 80 x 25, 132 x 43), every key of
# it typed ahead in one write: each key is handled as if the screen had settled, so the answers
# land where they belong (two of three right at the first try) and the run ends with its records.
# Below the smallest size the desktop says so, and q still ends the run with its records, also
# from a dialog, without answering a question on its way.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
cp "$FIX/e2e/DESK.TXT" "$WORK/"

# Title, instructions page, welcome, Yes to the first question and its feedback; "rain" and the
# feedback; the first and third check boxes; the second item of the list; the last page.
LESSON='\r\r\r\r\rrain\r\r \033[C\033[C \r\r\033[B\r\r'

for size in 80x24 80x25 132x43; do
  rm -f "$WORK/DESK.PET" "$WORK/DESK.PTB" "$WORK/MERO91.DAT"
  COLUMNS_ROWS=$size start_mero DESK.TXT
  skip_unless_desktop
  expect_screen "Desktop Check" "$size: the title page"
  send_bytes "$LESSON"
  expect_screen "That is all. Thank you!" "$size: the last page after the typed-ahead keys" 20
  press "Enter" "end of this lesson" "$size: the closing page"
  press "Enter" "Right at the first try: 2" "$size: the answers were taken as typed"
  expect_eq "$(enter_until_exit 8)" "0" "$size: exit code"
  [ -e "$WORK/DESK.PET" ] || fail "$size: the performance file is written"
  grep -qF ",DESK,1.0," "$WORK/MERO91.DAT" 2>/dev/null || fail "$size: the usage log has the run's line"
  stop_mero
done

# Too small: the message, keys do nothing, q ends the run and the records are kept.
rm -f "$WORK/DESK.PET" "$WORK/MERO91.DAT"
COLUMNS_ROWS=60x15 start_mero DESK.TXT
expect_screen "needs a terminal of at least 80 columns and 20" "the message on a small terminal"
expect_screen "press F7, Esc or q" "the message says how to end"
keys Enter Down x
sleep 0.5
expect_eq "$(exit_code 0)" "running" "other keys leave the lesson waiting"
keys q
expect_eq "$(exit_code 10)" "0" "q ends the run"
grep -qF ",DESK,1.0," "$WORK/MERO91.DAT" 2>/dev/null || fail "the usage log has the line of the run ended with q"
stop_mero

# A dialog open when the terminal shrinks: q cancels it and ends the run through the good-bye;
# the Enter keys that pass the good-bye's pages never answer the lesson's questions.
rm -f "$WORK/DESK.PET" "$WORK/MERO91.DAT"
COLUMNS_ROWS=80x24 start_mero DESK.TXT
expect_screen "Desktop Check" "the title page before the dialog"
press "M-F7" "Print Setup" "Print Setup over the title page"
tmx resize-window -t "$SESSION" -x 60 -y 15
expect_screen "press F7, Esc or q" "the message over the dialog"
keys q
expect_eq "$(exit_code 10)" "0" "q with a dialog open ends the run"
line=$(grep -F ",DESK,1.0," "$WORK/MERO91.DAT" 2>/dev/null | tr -d '\r')
case "$line" in
  *,0,0,0,) ;;
  *) fail "no question was answered by the keys that end the run: [$line]" ;;
esac
stop_mero

# Notes not saved: q asks about them once the screen can show the question, and nothing is
# answered or saved on its way.
rm -f "$WORK/DESK.PET" "$WORK/MERO91.DAT"
COLUMNS_ROWS=80x24 start_mero DESK.TXT
expect_screen "Desktop Check" "the title page before the notes"
press "F4" "Untitled" "new notes"
keys -l "my notes"
tmx resize-window -t "$SESSION" -x 60 -y 15
expect_screen "press F7, Esc or q" "the message over the notes"
keys q
sleep 1
tmx resize-window -t "$SESSION" -x 80 -y 24
expect_screen "Save untitled file?" "the notes are asked about on the large screen"
expect_eq "$(exit_code 0)" "running" "the run waits for the answer about the notes"
[ -e "$WORK/MERO91.DAT" ] && fail "nothing is recorded before the notes are answered"
press "n" "That is all. Thank you!" "No leaves the notes and goes to the good-bye"
stop_mero

# Too small, then large enough: the lesson goes on where it was.
COLUMNS_ROWS=70x20 start_mero DESK.TXT
expect_screen "70 x 20." "the message at 70 x 20"
tmx resize-window -t "$SESSION" -x 80 -y 24
expect_screen "Desktop Check" "the desktop once the terminal is large enough"
press "F7" "That is all. Thank you!" "F7 leaves"
press_until "closing the lesson" Enter 4
expect_eq "$(enter_until_exit 8)" "0" "exit code after growing and F7"
finish
