#!/usr/bin/env bash
# The manual pages format without a warning, and every option that --help
# lists is described in mero(1) and in the README.
source "$(dirname "$0")/lib.bash"
ROOT=$(cd "$FIX/../.." && pwd)
command -v man >/dev/null || { echo "skipped: man is not installed (bash scripts/setup.sh installs it)"; exit 0; }
for page in "$ROOT"/docs/man/*.[1-8]; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  expect_eq "$out" "" "man -l $(basename "$page") gives no warnings"
done
LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$ROOT/docs/man/mero.1" 2>/dev/null > "$WORK/mero.1.txt"
for option in $("$MERO" --help | grep -o -- ' --[a-z][a-z-]*' | sort -u); do
  grep -q -- "^       $option" "$WORK/mero.1.txt" || fail "mero(1) describes $option"
  grep -q -- "$option" "$ROOT/README.md" || fail "the README lists $option"
done
finish
