#!/usr/bin/env bash
# --record-answers on the desktop, replayed in the console: the console given
# the recorded file (and the seed written at its head) takes the same way
# through the lesson, meets the random set in the same order, records the
# same answers again and leaves the same class statistics.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
cp "$FIX/e2e/REPLAY.TXT" "$WORK/"
mkdir -p "$WORK/desk/DATA" "$WORK/cons/DATA"
start_mero -MERO "$WORK/desk" --record-answers desk.ans REPLAY.TXT
skip_unless_desktop

press_until "Is water wet?" Enter 5
keys M-n
press "Enter" "Think of a swim." "the feedback of No"
press "Enter" "Is water wet?" "the question asked again"
press "M-k" "A page the option key shows." "the option key's page"
press "Enter" "Is water wet?" "back from the option key"
keys M-y
press "Enter" "Right." "the feedback of Yes"
press "Enter" "What falls from clouds" "the typed question"
keys -l snow
press "Enter" '"SNOW" not recognized' "the no-match feedback"
press "Enter" "Hint" "the Hint button on the second try"
keys M-h
press "Enter" "It begins with the letter R." "the hint"
press "Enter" "What falls from clouds" "back at the question"
keys -l rain
press "Enter" "Yes, rain." "the right answer"
# The set: three questions in the order the seed gives; the first button each time.
keys Enter
order=""
previous=""
for i in 1 2 3; do
  title=""
  for _ in $(seq 100); do
    title=$(row 1 | grep -o "Set [a-z]*" || true)
    [ -n "$title" ] && [ "$title" != "$previous" ] && break
    sleep 0.1
  done
  [ -n "$title" ] && [ "$title" != "$previous" ] || fail "set question $i did not show"
  order+="${title#Set } "
  previous=$title
  keys Enter
done
expect_screen "Pick a number from 1 to 20." "the number question"
keys -l 25
press "Enter" "is NOT a whole number" "a number out of the range"
press "Enter" "Pick a number from 1 to 20." "asked again"
keys -l 7
press "Enter" "Lucky seven." "the number's feedback"
expect_eq "$(enter_until_exit 10)" "0" "the desktop run's exit code"
[ "$(echo "$order" | wc -w)" -eq 3 ] || fail "three set questions on the desktop: [$order]"

seed=$(sed -n 's/^# Replay: mero --console --seed \([0-9]*\) .*/\1/p' "$WORK/desk.ans")
[ -n "$seed" ] || fail "the seed at the head of the answers file: $(head -3 "$WORK/desk.ans")"
cd "$WORK"
"$MERO" -MERO "$WORK/cons" --console --seed "$seed" --record-answers cons.ans REPLAY.TXT < desk.ans > replay.txt 2>&1 \
  || fail "the console replay's exit code: $(tail -20 replay.txt)"

console_order=$(grep -o "^== Set [a-z]* ==" replay.txt | sed 's/== Set \([a-z]*\) ==/\1/' | tr '\n' ' ')
expect_eq "$console_order" "$order" "the set in the same order"
expect_eq "$(grep -v '^#' cons.ans)" "$(grep -v '^#' desk.ans)" "the same answers taken"
expect_eq "$(cat cons/DATA/REPLAY.PET)" "$(cat desk/DATA/REPLAY.PET)" "the same class statistics"
grep -q "SNOW" desk/DATA/REPLAY.PET || fail "the statistics hold the first typed answer: $(cat desk/DATA/REPLAY.PET)"
finish
