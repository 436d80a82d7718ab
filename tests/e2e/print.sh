#!/usr/bin/env bash
# --print composes a label as the lesson shows it and prints it: to standard
# output by default, appended to a file with --print-file; a failure says why.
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

# A print that fails says where it went and why, once, on standard error.
while IFS='|' read -r printer file want; do
  set +e
  MERO_PRINTER=$printer "$MERO" --print :PAGE --print-file "$file" PRINT >out.txt 2>err.txt; rc=$?
  set -e
  expect_eq "$rc" "1" "exit code of a failed print to [$file] by [$printer]"
  expect_eq "$(cat err.txt)" "mero: Sorry, an error occurred while printing. $want" "the failure to [$file] by [$printer]"
  [ -s out.txt ] && fail "a failed print to [$file] writes nothing on standard output"
done <<EOF
|no-such-dir/page.prn|The print file no-such-dir/page.prn cannot be opened: its directory does not exist.
false||The print command false failed.
$WORK/no-such-printer||The print command $WORK/no-such-printer cannot be started.
EOF
set +e
MERO_PRINTER= PATH=/nonexistent "$MERO" --print :PAGE --print-file '' PRINT 2>err.txt; rc=$?
set -e
expect_eq "$rc" "1" "exit code of a print with no print command"
grep -qF "No print command: MERO_PRINTER names none and neither lp nor lpr is on the PATH." err.txt ||
  fail "no print command: $(cat err.txt)"

# The parts a lesson's :TEXTFILES names are read as a run reads them: their
# pages print, and a page including one of their labels shows its text.
printf ':TEXTFILES\r\nglossary part\r\n:INTRO\r\nSee |:RAINDEF\r\n' >SPLIT.TXT
printf ':RAINDEF\r\nWater from the clouds.\r\n' >"glossary part.txt"
"$MERO" --print RAINDEF SPLIT >part.txt 2>err.txt || fail "a label of a :TEXTFILES part prints: $(cat err.txt)"
grep -q 'Water from the clouds' part.txt || fail "the part's page is printed: $(cat part.txt)"
"$MERO" --print INTRO SPLIT | grep -q 'See Water from the clouds' || fail "an included label of a part shows its text"
finish
