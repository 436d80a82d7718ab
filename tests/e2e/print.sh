#!/usr/bin/env bash
# --print composes a label as the lesson shows it and prints it: to standard
# output by default, appended to a file with --print-file.
source "$(dirname "$0")/lib.bash"
cp "$FIX/e2e/PRINT.TXT" "$WORK/"
cd "$WORK"

out=$("$MERO" --print page PRINT | od -An -c | tr -s ' ' | tr -d '\n')
echo "$out" | grep -q 'M y T i t l e' || fail "the header names the page title: $out"
echo "$out" | grep -q 'P a g e 1' || fail "the header numbers the page"
echo "$out" | grep -q 'b o l d \\b \\b \\b \\b b o l d' || fail "bold is overstruck: $out"
echo "$out" | grep -q 'S e c o n d' || fail "the second line is printed"

"$MERO" --print :PAGE --print-file OUT.PRN PRINT
"$MERO" --print :PAGE --print-file out.prn PRINT
expect_eq "$(grep -c 'Second line' OUT.PRN)" "2" "a print file is appended to"

set +e
"$MERO" --print :NOSUCH PRINT >/dev/null 2>err.txt; rc=$?
set -e
expect_eq "$rc" "1" "exit code for a missing label"
grep -q "NOSUCH" err.txt || fail "the message names the label"
finish
