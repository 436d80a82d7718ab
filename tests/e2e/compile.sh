#!/usr/bin/env bash
# --compile writes the compiled file byte for byte, and reports failures.
source "$(dirname "$0")/lib.bash"
cp "$FIX/e2e/PQR.TXT" "$FIX/e2e/EMPTY.TXT" "$WORK/"
cd "$WORK"

"$MERO" --compile PQR >/dev/null || fail "compiling PQR"
expected="4d45524f2045786572636973652046696c651a0004040000000150300000000151350000000152350000000036000000017802797a00"
expect_eq "$(od -An -v -tx1 PQR.MTX | tr -d ' \n')" "$expected" "PQR.MTX bytes"

"$MERO" --compile empty.txt >/dev/null || fail "compiling EMPTY"
expect_eq "$(stat -c %s EMPTY.MTX)" "30" "size of EMPTY.MTX"

set +e
out=$("$MERO" --compile NOSUCH 2>&1); rc=$?
set -e
[ "$rc" -ne 0 ] || fail "--compile of a missing exercise must fail"
echo "$out" | grep -qi "NOSUCH" || fail "the failure names the exercise: $out"
[ ! -e NOSUCH.MTX ] || fail "no compiled file for a missing exercise"
finish
