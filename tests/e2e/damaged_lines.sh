#!/usr/bin/env bash
# A compiled file whose line lengths no longer fit its labels (a length byte
# changed) is told as damaged by a run and by --check, whose other
# exercises keep their findings; its bytes are never shown as text.
source "$(dirname "$0")/lib.bash"
cd "$WORK"
printf ':INTRO\r\nFirst line\r\nsecond line\r\nthird line\r\n:INTRO.NQ\r\nGOODBYE\r\n:GOODBYE\r\nbye\r\n' > LES.TXT
printf ':INTRO\r\nHi\r\n:INTRO.NQ\r\nGOODBYE\r\n:Q9\r\nnever\r\n:GOODBYE\r\nbye\r\n' > WARN.TXT
"$MERO" --compile LES WARN >/dev/null || fail "compiling"
rm LES.TXT
# The length byte of "First line" (10) raised to 30: that line would take in
# the next ones and their length bytes, and run past the label's end.
at=$(LC_ALL=C grep -obUa 'First line' LES.MTX | cut -d: -f1)
[ -n "$at" ] || fail "the line is in the compiled file"
printf '\x1e' | dd of=LES.MTX bs=1 seek=$((at - 1)) conv=notrunc status=none

set +e
printf "\n\n\n" | "$MERO" --console LES.MTX >out.txt 2>&1; rc=$?
"$MERO" --check WARN.TXT LES.MTX >check.txt 2>&1; rc_check=$?
set -e
expect_eq "$rc" "1" "a run of the damaged file fails"
grep -q "LES.MTX is damaged" out.txt || fail "the run says the file is damaged: $(cat out.txt)"
grep -q "second line" out.txt && fail "the run shows no line of the damaged label: $(cat out.txt)"
LC_ALL=C grep -q $'[\x01-\x08\x0b\x0c\x0e-\x1f]' out.txt && fail "no control bytes shown: $(cat -A out.txt)"

expect_eq "$rc_check" "1" "--check of the damaged file fails"
expect_eq "$(sed -n 1p check.txt)" "WARN.TXT:5: warning: no path from :INTRO reaches :Q9" "the other exercise keeps its finding"
grep -q "^LES.MTX: error: LES.MTX is damaged" check.txt || fail "--check says the file is damaged: $(cat check.txt)"
expect_eq "$(tail -1 check.txt)" "mero --check: 1 error, 1 warning in 2 exercises" "the summary"
finish
