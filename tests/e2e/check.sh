#!/usr/bin/env bash
# mero --check in the compiler format: FILE:LINE findings in line order, a
# summary line, exit 1 with an error, 0 with warnings only, 2 without names;
# the demo and the system exercises beside the program have no error; a
# listing that cannot be written fails.
source "$(dirname "$0")/lib.bash"
cd "$WORK"
printf ':INTRO\nHi\n:INTRO.NQ\nQ1\n:Q1\nHow many?\n:Q1.NC\n5|3\n:Q9\nnever\n:GOODBYE\nbye\n' > BAD.TXT
printf ':INTRO\nHi\n:INTRO.NQ\nGOODBYE\n:Q9\nnever\n:GOODBYE\nbye\n' > WARN.TXT

set +e
"$MERO" --check BAD >out.txt 2>err.txt; rc=$?
set -e
expect_eq "$rc" "1" "exit code with an error"
expect_eq "$(sed -n 1p out.txt)" "BAD.TXT:8: error: Error with label \`:Q1.NC'  The NumChoices is not in the correct format  5|3 (a run stops with this when it asks :Q1): line 1 is the lowest and the highest number with a bar between them, the lowest first (1|5); a run reads this one as 5 to 3" "the error line"
expect_eq "$(sed -n 2p out.txt)" "BAD.TXT:9: warning: no path from :INTRO reaches :Q9" "the warning line"
expect_eq "$(tail -1 out.txt)" "mero --check: 1 error, 1 warning in 1 exercise" "the summary"
[ ! -s err.txt ] || fail "nothing on standard error: $(cat err.txt)"

set +e
"$MERO" --check WARN.TXT BAD.TXT >out.txt 2>&1; rc=$?
"$MERO" --check WARN.TXT >/dev/null 2>&1; rc_warn=$?
"$MERO" --check >/dev/null 2>&1; rc_none=$?
"$MERO" --check "$(dirname "$MERO")/DEMO.TXT" "$(dirname "$MERO")/QELTEXT.TXT" "$(dirname "$MERO")/ZUVERID.TXT" >demo.txt 2>&1; rc_demo=$?
set -e
expect_eq "$(sed -n 1p out.txt)" "WARN.TXT:5: warning: no path from :INTRO reaches :Q9" "files in the order named"
expect_eq "$(tail -1 out.txt)" "mero --check: 1 error, 2 warnings in 2 exercises" "the summary of two"
expect_eq "$rc_warn" "0" "exit code with warnings only"
expect_eq "$rc_none" "2" "exit code without an exercise"
expect_eq "$rc_demo" "0" "the demo and the system exercises: $(cat demo.txt)"
ls DATA 2>/dev/null && fail "a check writes no data files"

# A UTF-8 lesson compiled by the check: each fallback is one finding at its
# line, not a second time from the compile on standard error.
printf ':INTRO\nThe caf\xc3\xa9 \xe2\x80\x94 open.\n:INTRO.NQ\nGOODBYE\n:GOODBYE\nbye\n' > UTF.TXT
set +e
"$MERO" --check UTF.TXT >out.txt 2>err.txt; rc=$?
set -e
expect_eq "$rc" "0" "exit code with a fallback warning"
expect_eq "$(sed -n 1p out.txt)" "UTF.TXT:2: warning: U+2014 is not in code page 437; stored as \"--\"" "the fallback at its line"
expect_eq "$(grep -c 'U+2014' out.txt)" "1" "the fallback told once"
[ ! -s err.txt ] || fail "nothing on standard error for a fallback: $(cat err.txt)"
[ -f UTF.MTX ] || fail "the check compiles the lesson as a run would"

# Findings that cannot be written are a failure, even of a sound lesson;
# the tools that write a listing fail the same way.
if [ -w /dev/full ]; then
  set +e
  "$MERO" --check WARN.TXT >/dev/full 2>err.txt; rc_full=$?
  "$MERO" --compile WARN.TXT >/dev/full 2>/dev/null; rc_compile=$?
  set -e
  expect_eq "$rc_full" "1" "exit code when the findings cannot be written"
  expect_eq "$(cat err.txt)" "mero: the output could not be written" "the message of a lost output"
  expect_eq "$rc_compile" "1" "exit code of --compile when its listing cannot be written"
fi
finish
