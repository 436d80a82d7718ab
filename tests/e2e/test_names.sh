#!/usr/bin/env bash
# The names of the tests are the same in every build: no parameter values
# (which for a struct are its bytes, pointers included) in them.
source "$(dirname "$0")/lib.bash"
BUILD=$(cd "$(dirname "$MERO")" && pwd)
ctest --test-dir "$BUILD" -N > "$WORK/names.txt"
grep -q "Total Tests: [1-9]" "$WORK/names.txt" || fail "ctest lists the tests: $(tail -3 "$WORK/names.txt")"
if grep -E 'GetParam|TypeParam|byte object' "$WORK/names.txt" > "$WORK/bad.txt"; then
  fail "$(wc -l < "$WORK/bad.txt") test names carry parameter values, such as: $(head -1 "$WORK/bad.txt" | cut -c1-160)"
fi
finish
