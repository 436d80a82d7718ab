#!/usr/bin/env bash
# A fatal end in the console: exit code 1, and the message on standard error
# in plain lines (no CR, no centring mark), the error line on a line of its own;
# printed once wherever standard output and standard error go.
source "$(dirname "$0")/lib.bash"
cd "$WORK"
printf ':ExerciseName\nBADNUM\n:INTRO\nHi\n:Q1\nHow many?\n:Q1.NUMCHOICES\nabc|xyz\n' > BADNUM.TXT

set +e
printf '\n\n\n\n\n\n' | "$MERO" BADNUM >out.txt 2>err.txt; rc=$?
set -e
expect_eq "$rc" "1" "exit code of a lesson error"
grep -q "^Error with label \`:Q1.NUMCHOICES'" err.txt || fail "the error line starts a line: $(cat -A err.txt)"
grep -q "^Exercise: BADNUM ()$" err.txt || fail "the exercise line ends a line: $(cat -A err.txt)"
if LC_ALL=C grep -q $'[\r\x03]' err.txt; then fail "control bytes on standard error: $(cat -A err.txt)"; fi
grep -q "^Error with label" out.txt || fail "the transcript shows the error: $(cat out.txt)"

# Standard error that is where standard output goes gets nothing more.
for exercise in BADNUM NOSUCH; do
  set +e
  printf '\n\n\n\n\n\n' | "$MERO" $exercise >both.txt 2>&1; rc=$?
  set -e
  expect_eq "$rc" "1" "exit code of $exercise"
  expect_eq "$(grep -c "Error with label\|Could not find" both.txt)" "1" "one message for $exercise in one file"
  expect_eq "$(grep -c "Please contact" both.txt)" "1" "one contact line for $exercise in one file"
done
finish
