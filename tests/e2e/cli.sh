#!/usr/bin/env bash
# The program's own options: help, version, malformed values.
source "$(dirname "$0")/lib.bash"
"$MERO" --help | grep -q "^Usage: mero" || fail "--help prints the usage"
"$MERO" --version | grep -Eq "^mero [0-9]+\.[0-9]+" || fail "--version prints the version"
set +e
err=$("$MERO" --seed nope LESSON 2>&1 >/dev/null); rc=$?
set -e
expect_eq "$rc" "2" "exit code of a malformed option"
echo "$err" | grep -q "seed" || fail "the message names the option: $err"
finish
