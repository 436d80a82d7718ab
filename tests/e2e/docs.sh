#!/usr/bin/env bash
# The manual pages format without a warning; every option that --help lists
# is described in mero(1), in the README and in the user guide's list of
# options; the user guide's example of answers from a pipe answers the
# question it says it answers; the lesson of mero-lesson(5) passes --check and
# runs to its good-bye.
source "$(dirname "$0")/lib.bash"
ROOT=$(cd "$FIX/../.." && pwd)
command -v man >/dev/null || { echo "skipped: man is not installed (bash scripts/setup.sh installs it)"; exit 0; }
for page in "$ROOT"/docs/man/*.[1-8]; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  expect_eq "$out" "" "man -l $(basename "$page") gives no warnings"
done
LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$ROOT/docs/man/mero.1" 2>/dev/null > "$WORK/mero.1.txt"
awk '/^### Options$/ { on = 1 } on && /^```$/ { n++; if (n == 2) exit; next } on && n == 1' \
  "$ROOT/docs/user-guide.md" > "$WORK/guide-options.txt"
for option in $("$MERO" --help | grep -o -- ' --[a-z][a-z-]*' | sort -u); do
  grep -q -- "^       $option" "$WORK/mero.1.txt" || fail "mero(1) describes $option"
  grep -q -- "$option" "$ROOT/README.md" || fail "the README lists $option"
  grep -q -- "$option\b" "$WORK/guide-options.txt" || fail "the user guide's list of options has $option"
done

example=$(grep -o "^printf '[^']*' | mero DEMO" "$ROOT/docs/user-guide.md" | head -1)
[ -n "$example" ] || fail "the user guide has the example of answers from a pipe"
answers=$(echo "$example" | sed "s/^printf '\([^']*\)'.*/\1/")
mkdir -p "$WORK/site"
printf "$answers" | "$MERO" -MERO "$WORK/site" DEMO > "$WORK/demo.txt" 2>&1
grep -A1 "Does the sun's heat turn some of the sea water into vapour?" "$WORK/demo.txt" | grep -q "1) Yes" ||
  fail "the example reaches the first question"
grep -q "Right! That is called evaporation." "$WORK/demo.txt" || fail "the example answers it Yes: $(cat "$WORK/demo.txt")"

mkdir -p "$WORK/page5"
sed -n '/^\.SH EXAMPLE$/,/^\.fi$/p' "$ROOT/docs/man/mero-lesson.5" | sed '1,2d;$d' > "$WORK/page5/RAIN.TXT"
grep -q '^:INTRO$' "$WORK/page5/RAIN.TXT" || fail "mero-lesson(5) has its example lesson"
set +e
check=$(cd "$WORK/page5" && "$MERO" --check RAIN 2>&1); rc=$?
set -e
expect_eq "$rc $check" "0 mero --check: 0 errors, 0 warnings in 1 exercise" "the lesson of mero-lesson(5) checks clean"
(cd "$WORK/page5" && printf '\n\n\ny\n\n' | "$MERO" RAIN > run.txt 2>&1) || fail "the lesson of mero-lesson(5) runs"
grep -q "Rain is water falling from the clouds." "$WORK/page5/run.txt" &&
  grep -q "That is all for today." "$WORK/page5/run.txt" ||
  fail "the lesson of mero-lesson(5) answers Yes and reaches its good-bye: $(cat "$WORK/page5/run.txt")"
finish
