#!/usr/bin/env bash
# The shared libraries the program loads: a lesson on the console never loads
# the curses library (the desktop loads it when it starts), nor the maths
# library, which the program does not use (a build that loads the shared C++
# runtime, as a sanitizer build does, gets it with that runtime).
source "$(dirname "$0")/lib.bash"
cd "$WORK"
LD_DEBUG=libs "$MERO" --console DEMO </dev/null >out.txt 2>libs.txt || fail "the console runs the demo"
grep -q "calling init: .*libc.so" libs.txt || fail "the loader's report was read: $(head -3 libs.txt)"
if grep -Eq "(ncurses|tinfo)" libs.txt; then fail "the console loaded the curses library: $(grep -E 'ncurses|tinfo' libs.txt | head -2)"; fi
if ! grep -q "libstdc++" libs.txt && grep -q "libm\.so" libs.txt; then fail "the console loaded the maths library: $(grep 'libm\.so' libs.txt | head -1)"; fi
grep -q "A T" out.txt || fail "the demo's title page: $(head -3 out.txt)"
finish
