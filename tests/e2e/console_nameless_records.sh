#!/usr/bin/env bash
# Exercises without :ExerciseName keep their class statistics apart, each in a
# file named after the exercise file, never in one shared nameless ".PET".
source "$(dirname "$0")/lib.bash"
cd "$WORK"
mkdir DATA
for name in ONE TWO; do
  printf ':INTRO\nHi\n:Q1\nWet?\n:Q1.Y!\nyes\n:Q1.N\nno\n:Q1.NQ\nGOODBYE\n:GOODBYE\nBye\n' > $name.TXT
done
printf '\n\n\n1\n\n\n\n\n\n' | "$MERO" ONE >/dev/null 2>&1 || fail "run of ONE"
printf '\n\n\n2\n\n\n\n\n\n' | "$MERO" two.txt >/dev/null 2>&1 || fail "run of TWO"
[ ! -e DATA/.PET ] || fail "a nameless .PET was written"
grep -q "^Y" DATA/ONE.PET || fail "ONE.PET holds ONE's answer: $(ls -a DATA)"
grep -q "^N" DATA/TWO.PET || fail "TWO.PET holds TWO's answer: $(ls -a DATA)"
if grep -q "^N" DATA/ONE.PET; then fail "ONE.PET holds TWO's answer"; fi
finish
