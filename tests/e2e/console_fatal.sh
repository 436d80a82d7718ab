#!/usr/bin/env bash
# A fatal end in the console: exit code 1, and the message on standard error
# in plain lines (no CR, no centring mark), the error line on a line of its own.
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
finish
