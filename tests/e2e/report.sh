#!/usr/bin/env bash
# --report reads the statistics a run reads (.PTB and .PET, .TSB and .TSK in
# the data directory) and shows the figures the report pages show a student:
# the share right at the first try is the page's C%, the task's mean and its
# share are CMS and CS%. The standard texts read right after no, one and
# several earlier runs. --csv gives the same figures.
source "$(dirname "$0")/lib.bash"
cp "$FIX/e2e/REPORT.TXT" "$WORK/"
cd "$WORK"
mkdir DATA
printf 'SITE\r\n' > MEROCONF
# A baseline: 1 right answer; the class file will hold the runs below.
printf 'MERO Performance info\r\nREPORT\r\n1.0\r\n1\r\n01/01/26\r\n1\r\n:Q1\r\n1\r\nY\r\n1\r\n10\r\n' > DATA/REPORT.PTB

run() { printf '\n\n\n%s\n\n\n\n\n\n\n\n\n' "$1" | "$MERO" -MERO "$WORK" --console REPORT > "$2" 2>&1; }
run y run1.txt   # no earlier run of the class file
run n run2.txt   # one earlier run
run y run3.txt   # two earlier runs
"$MERO" -MERO "$WORK" --report REPORT > before.txt
run y run4.txt   # three earlier runs

for t in run1.txt run2.txt run3.txt run4.txt; do
  if grep -q "1 earlier runs\|1 runs" "$t"; then fail "$t reads wrong for one run: $(cat "$t")"; fi
done
flat() { tr '\n' ' ' < "$1"; }
flat run2.txt | grep -q "recorded for the class: 1\." || fail "one earlier run of the task: $(cat run2.txt)"
flat run4.txt | grep -q "recorded for the class: 3\." || fail "three earlier runs of the task"

# Before run 4 the class had Y 3 (baseline 1 + runs 1 and 3) and N 1: 75%.
page_share=$(grep -o "first try (75.00%)" run4.txt || true)
[ -n "$page_share" ] || fail "the page's C% before run 4: $(cat run4.txt)"
flat run4.txt | grep -q "got 0.67 groups right (67.00%)" || fail "the page's CMS and CS% before run 4: $(cat run4.txt)"
# The report made before run 4 shows the figures that run's pages showed.
grep -q "^:Q1: 4 first tries, 75.00% right at the first try$" before.txt || fail "the report before run 4: $(cat before.txt)"
grep -q "^Task :WET: 1 group, 3 runs, 0.67 groups right on average (67.00%)$" before.txt || fail "the task before run 4: $(cat before.txt)"

# Now the class file holds four runs: Y 3 (+1 baseline), N 1.
"$MERO" -MERO "$WORK" --report REPORT > report.txt
grep -q "^:Q1: 5 first tries, 80.00% right at the first try$" report.txt || fail "the question line: $(cat report.txt)"
grep -q "^      4   80.00%   10 points  Y$" report.txt || fail "the Y line: $(cat report.txt)"
grep -q "^      1   20.00%    0 points  N$" report.txt || fail "the N line: $(cat report.txt)"
grep -q "^Task :WET: 1 group, 4 runs, 0.75 groups right on average (75.00%)$" report.txt || fail "the task line: $(cat report.txt)"
# Bars are drawn to the most frequent score: 3 runs fill 40 cells, 1 run 14.
grep -q "^    0 right |#\{14\} \{26\}| 1$" report.txt || fail "the bar of score 0: $(cat report.txt)"
grep -q "^    1 right |#\{40\}| 3$" report.txt || fail "the bar of score 1: $(cat report.txt)"

"$MERO" -MERO "$WORK" --report --csv REPORT > report.csv
expect_eq "$(sed -n 1p report.csv | tr -d '\r')" "record,label,key,count,percent,points,groups" "the CSV header"
grep -q "^answer,:Q1,Y,4,80.00,10,"$'\r'"$" report.csv || fail "the CSV answer line: $(cat -A report.csv)"
grep -q "^task,:WET,,4,75.00,,1"$'\r'"$" report.csv || fail "the CSV task line: $(cat -A report.csv)"
if [ -w /dev/full ]; then
  set +e
  "$MERO" -MERO "$WORK" --report REPORT > /dev/full 2>/dev/null; rc=$?
  set -e
  expect_eq "$rc" "1" "the exit code of a report that cannot be written"
fi

# --csv without --report is a wrong command line: no lesson starts, no run is
# added to the class statistics.
set +e
"$MERO" -MERO "$WORK" --csv REPORT < /dev/null > csv-alone.txt 2>&1; rc=$?
set -e
expect_eq "$rc" "2" "the exit code of --csv alone"
expect_eq "$(head -1 csv-alone.txt)" "mero: --csv goes with --report" "the message of --csv alone"
expect_eq "$(sed -n 4p DATA/REPORT.PET | tr -d '\r')" "4" "the run count after --csv alone"

# A class file naming a task the exercise does not define: the message names
# the file, so the instructor knows which one to look at.
mkdir -p gone/DATA
cp REPORT.TXT gone/
printf 'MERO Performance info\r\n1\r\n:GONE\r\n1\r\n1\r\n2\r\n' > gone/DATA/REPORT.TSK
set +e
"$MERO" -MERO "$WORK/gone" --report REPORT > gone.txt 2>&1; rc=$?
set -e
expect_eq "$rc" "1" "the exit code of an undefined task"
expect_eq "$(cat gone.txt)" "mero: $WORK/gone/DATA/REPORT.TSK: The task :GONE is not defined." "the undefined task's message"
# A planted name with an escape sequence is shown, not sent to the terminal.
printf 'MERO Performance info\r\n1\r\n:GONE\033[2J\r\n1\r\n1\r\n2\r\n' > gone/DATA/REPORT.TSK
set +e
"$MERO" -MERO "$WORK/gone" --report REPORT > gone.txt 2>&1; rc=$?
set -e
expect_eq "$rc" "1" "the exit code of an undefined task with an escape"
expect_eq "$(cat gone.txt)" "mero: $WORK/gone/DATA/REPORT.TSK: The task :GONE?[2J is not defined." "the escape in the message"

# A task without its .Groups label ends a run only after the statistics are
# kept: the report shows the questions, leaves the tasks out and says why.
mkdir -p nogroups/DATA
grep -v -x -e ':WET.Groups' REPORT.TXT > nogroups/REPORT.TXT
printf '\n\n\ny\n' | "$MERO" -MERO "$WORK/nogroups" --console nogroups/REPORT > /dev/null 2>&1 || true
set +e
"$MERO" -MERO "$WORK/nogroups" --report nogroups/REPORT > nogroups.txt 2> nogroups.err; rc=$?
set -e
expect_eq "$rc" "1" "the exit code of a report whose task has no groups"
grep -q "^:Q1: 1 first try, 100.00% right at the first try$" nogroups.txt || fail "the questions of a lesson whose task has no groups: $(cat nogroups.txt)"
if grep -q "^Task" nogroups.txt; then fail "a task without groups reported: $(cat nogroups.txt)"; fi
expect_eq "$(cat nogroups.err)" "mero: The label :WET.Groups does not exist. The tasks are left out of the report." "the message of a task without groups"

# An exercise without :ExerciseName keeps its figures under its file's name,
# and the report is headed with that name.
mkdir -p nameless/DATA
grep -v -x -e ':ExerciseName' -e 'REPORT' REPORT.TXT > nameless/NONAME.TXT
printf '\n\n\ny\n' | "$MERO" -MERO "$WORK/nameless" --console NONAME > /dev/null 2>&1
"$MERO" -MERO "$WORK/nameless" --report NONAME > nameless.txt
grep -q "^Item analysis of NONAME 1.0: 1 run recorded, the last on " nameless.txt || fail "the nameless exercise's heading: $(head -1 nameless.txt)"
finish
