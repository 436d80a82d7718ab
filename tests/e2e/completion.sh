#!/usr/bin/env bash
# The bash completion: options as --help lists them, exercise files in any
# capitals (and nothing else), directories for -MERO, and the labels of the
# named exercises after --print.
source "$(dirname "$0")/lib.bash"
ROOT=$(cd "$FIX/../.." && pwd)
cd "$WORK"
mkdir -p site lessons
printf ':INTRO\nHi\n:Q1\nAsk\n:Chapter 2\nx\n' > DEMO.TXT
: > week1.mtx
: > notes.doc
complete() { :; }  # the script's own registration is not needed here
source "$ROOT/packaging/bash-completion/mero"
# offered WORDS...: the completions for the command line WORDS (the last one
# is being completed), one per line, sorted.
offered() {
  COMP_WORDS=("$MERO" "$@")
  COMP_CWORD=$#
  _mero
  printf '%s\n' "${COMPREPLY[@]}" | sort
}
expect_eq "$(offered --con)" "--console" "an option"
expect_eq "$(offered --print | tr '\n' ' ')" "--print --print-file " "options from --help"
expect_eq "$(offered "" | tr '\n' ' ')" "DEMO.TXT lessons site week1.mtx " "exercise files and directories"
expect_eq "$(offered -MERO s)" "site" "a directory for -MERO"
expect_eq "$(offered DEMO --print "" | tr '\n' ' ')" ":INTRO :Q1 " "labels of the named exercise"
expect_eq "$(offered --seed "")" "" "nothing for --seed"
finish
