#!/usr/bin/env bash
# Text at the edges: a lesson saved as UTF-8 is compiled to code page 437 with
# a warning for what the code page lacks; the console in a pipe writes UTF-8
# in a UTF-8 locale and plain ASCII in the C locale (section and paragraph
# signs and hard spaces included); a typed UTF-8 answer reaches the lesson as
# code page 437; the print command gets the locale's charset with overstrikes,
# or raw code page 437 with MERO_PRINT_ENCODING=cp437.
source "$(dirname "$0")/lib.bash"
cd "$WORK"
printf '%s\n' ':ExerciseName' 'ENC' ':INTRO' '^TCafé|Café at 20°C, ½ cup ├──┤ ^S 4 and ^P 2, a^_b €5' \
  ':Q1' 'Where do we drink coffee?' ':Q1.CHOICES' 'R:=CAFé' ':Q1.R!' 'Yes, in a café.' ':Q1.NQ' 'GOODBYE' \
  ':PAGE' '^TPrinted|Caf^Bé^B ^S 1' ':Café' 'A label in UTF-8.' ':GOODBYE' 'Bye.' > ENC.TXT

"$MERO" --compile ENC >out.txt 2>warn.txt || fail "the UTF-8 lesson compiles: $(cat warn.txt)"
expect_eq "$(cat warn.txt)" "mero: ENC.TXT line 4: U+20AC is not in code page 437; stored as \"EUR\"" \
  "the one character without a code page 437 form is named with its line"
LC_ALL=C grep -q $'Caf\x82 at 20\xF8C, \xAB cup \xC3\xC4\xC4\xB4' ENC.MTX || fail "the compiled file holds code page 437"

answers=$'\n\n\ncafé\n\n\n\n\n'
valid_utf8() { iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1; }
no_bytes() { ! LC_ALL=C grep -q "[$1]" "$2"; }

# A UTF-8 locale: valid UTF-8 with the signs, no control bytes for them.
printf '%s' "$answers" | LANG=C.UTF-8 LC_ALL= "$MERO" ENC >utf8.txt 2>&1 || fail "the run in C.UTF-8"
valid_utf8 utf8.txt || fail "the console writes valid UTF-8: $(od -c utf8.txt | head)"
grep -qF "Café at 20°C, ½ cup ├──┤ § 4 and ¶ 2, a b EUR5" utf8.txt || fail "the page in UTF-8: $(cat utf8.txt)"
grep -qF "Yes, in a café." utf8.txt || fail "the typed café reached the lesson: $(cat utf8.txt)"
no_bytes $'\x14\x15\xFF' utf8.txt || fail "no control bytes for the signs and the hard space"

# The C locale, and LC_ALL over LANG: plain ASCII.
for env in "LANG=C" "LANG=C.UTF-8 LC_ALL=C" "LANG=POSIX"; do
  printf '%s' "$answers" | env LC_ALL= $env "$MERO" ENC >ascii.txt 2>&1 || fail "the run with $env"
  no_bytes $'\x80-\xFF\x14\x15' ascii.txt || fail "plain ASCII with $env: $(od -c ascii.txt | grep -m3 '[0-9][0-9][0-9]')"
  grep -qF "Cafe at 20degC, 1/2 cup +--+ (S) 4 and (P) 2, a b EUR5" ascii.txt || fail "the page in ASCII with $env"
  grep -qF "Yes, in a cafe." ascii.txt || fail "the typed café reached the lesson with $env"
done

# The print command gets the page in the locale's charset, overstrikes kept.
printf '#!/bin/sh\ncat > "%s/printed.out"\n' "$WORK" > printer.sh
chmod +x printer.sh
MERO_PRINTER="$WORK/printer.sh" LANG=C.UTF-8 "$MERO" --print PAGE --print-file '' ENC || fail "--print to the command"
valid_utf8 printed.out || fail "the print command gets UTF-8"
grep -qF $'Café\bé § 1' printed.out || fail "UTF-8 with overstrikes: $(od -c printed.out | head -20)"
LANG=C.UTF-8 "$MERO" --print PAGE --print-file same.out ENC
cmp -s <(sed 1,2d printed.out) <(sed 1,2d same.out) || fail "--print-file writes what the printer gets"
MERO_PRINTER="$WORK/printer.sh" LANG=C "$MERO" --print PAGE --print-file '' ENC
grep -qF $'Cafe\be (S) 1' printed.out || fail "ASCII with overstrikes: $(od -c printed.out | head -20)"
MERO_PRINTER="$WORK/printer.sh" MERO_PRINT_ENCODING=cp437 LANG=C.UTF-8 "$MERO" --print PAGE --print-file '' ENC
LC_ALL=C grep -qF $'Caf\x82\b\x82 \x15\xFF1' printed.out || fail "raw code page 437: $(od -c printed.out | head -20)"
LANG=C.UTF-8 "$MERO" --print ':café' ENC | grep -q "A label in UTF-8." || fail "--print finds a label typed in UTF-8"
finish
