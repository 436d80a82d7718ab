#!/usr/bin/env bash
# A console run whose transcript cannot be written (a full disk, no standard
# output) says so and fails, and still keeps the run's records.
source "$(dirname "$0")/lib.bash"
cd "$WORK"
mkdir DATA
printf ':ExerciseName\nLOST\n:INTRO\nHi\n:Q1\nWet?\n:Q1.Y!\nyes\n:Q1.N\nno\n:Q1.NQ\nGOODBYE\n:GOODBYE\nBye\n' > LOST.TXT
set +e
printf '\n\n\n1\n\n' | "$MERO" LOST >out.txt 2>err.txt; rc_ok=$?
set -e
expect_eq "$rc_ok" "0" "exit code of a run whose transcript was written"
expect_eq "$(cat err.txt)" "" "standard error of a run whose transcript was written"
rm -f DATA/*
if [ -w /dev/full ]; then
  set +e
  printf '\n\n\n1\n\n' | "$MERO" LOST >/dev/full 2>err.txt; rc=$?
  set -e
  expect_eq "$rc" "1" "exit code of a run whose transcript went to a full disk"
  expect_eq "$(cat err.txt)" "mero: the output could not be written" "the message of a lost transcript"
  [ -s DATA/LOST.PET ] || fail "the class statistics were kept: $(ls -a DATA)"
  expect_eq "$(wc -l < DATA/MERO91.DAT)" "1" "the usage log line was kept"
fi
# Started with standard output or standard error closed, the run opens its
# files under other numbers: neither the transcript nor a message is written
# into the file of answers it records.
rm -f DATA/*
set +e
printf '\n\n\n1\n\n' | "$MERO" --record-answers ans.txt LOST >&- 2>err.txt; rc=$?
printf '' | "$MERO" --record-answers ans2.txt NOSUCH >out.txt 2>&-; rc2=$?
set -e
expect_eq "$rc" "1" "exit code of a run without standard output"
expect_eq "$(cat err.txt)" "mero: the output could not be written" "the message of a run without standard output"
if grep -q "Wet?" ans.txt; then fail "the transcript went into the answers file: $(cat ans.txt)"; fi
grep -qx "1" ans.txt || fail "the answers file holds the answer: $(cat ans.txt)"
expect_eq "$rc2" "1" "exit code of a missing exercise without standard error"
if grep -q "Could not find" ans2.txt; then fail "the message went into the answers file: $(cat ans2.txt)"; fi
grep -q "Could not find" out.txt || fail "the transcript shows the message: $(cat out.txt)"
finish
