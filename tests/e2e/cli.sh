#!/usr/bin/env bash
# The program's own options: help, version, malformed values, unknown options, output lost.
source "$(dirname "$0")/lib.bash"
cd "$WORK"
"$MERO" --help | grep -q "^Usage: mero" || fail "--help prints the usage"
"$MERO" --version | grep -Eq "^mero [0-9]+\.[0-9]+" || fail "--version prints the version"
set +e
err=$("$MERO" --seed nope LESSON 2>&1 >/dev/null); rc=$?
set -e
expect_eq "$rc" "2" "exit code of a malformed option"
echo "$err" | grep -q "seed" || fail "the message names the option: $err"

# An unknown --option: one line naming it and a hint at --help, exit 2.
for option in --bogus --consol --print-files=x; do
  set +e
  "$MERO" $option LESSON >out.txt 2>err.txt; rc=$?
  set -e
  expect_eq "$rc" "2" "exit code of $option"
  expect_eq "$(head -1 err.txt)" "mero: unknown option '$option'" "the message for $option"
  expect_eq "$(sed -n 2p err.txt)" "Try 'mero --help' for more information." "the hint for $option"
  expect_eq "$(wc -l < err.txt)" "2" "two lines for $option"
  expect_eq "$(wc -c < out.txt)" "0" "nothing on standard output for $option"
done

# Output that cannot be written (a full disk) is a failure that says so, for the texts that go
# only to standard output as well.
if [ -w /dev/full ]; then
  for command in --help --version "--read-records $FIX/records/STUDENT.DAT"; do
    set +e
    "$MERO" $command >/dev/full 2>err.txt; rc=$?
    set -e
    expect_eq "$rc" "1" "exit code of $command to a full disk"
    expect_eq "$(cat err.txt)" "mero: the output could not be written" "the message of $command to a full disk"
  done
fi
finish
