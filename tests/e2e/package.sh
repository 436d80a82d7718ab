#!/usr/bin/env bash
# The Debian package: built with cpack, it holds the program, the compiled
# system lessons and the demo, the manual pages, the documentation, the bash
# completion and the copyright file under /usr; lintian finds no error in it;
# unpacked into a temporary root it runs the demo from an empty directory; and
# its manual pages format without a warning.
source "$(dirname "$0")/lib.bash"
BUILD=$(cd "$(dirname "$MERO")" && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps man; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (bash scripts/setup.sh installs it)"; exit 0; }
done

(cd "$BUILD" && cpack -G DEB -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log" >&2; fail "cpack -G DEB"; finish; }
deb=$(ls "$WORK"/pkg/mero_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' > "$WORK/contents.txt"
for f in ./usr/bin/mero ./usr/share/mero/QELTEXT.MTX ./usr/share/mero/ZUVERID.MTX ./usr/share/mero/DEMO.MTX \
         ./usr/share/man/man1/mero.1.gz ./usr/share/man/man5/mero-lesson.5.gz \
         ./usr/share/doc/mero/copyright ./usr/share/doc/mero/changelog.gz ./usr/share/doc/mero/user-guide.md \
         ./usr/share/doc/mero/author-guide.md ./usr/share/bash-completion/completions/mero; do
  grep -qxF "$f" "$WORK/contents.txt" || fail "the package holds $f"
done
if grep -q '/usr/local' "$WORK/contents.txt"; then fail "nothing under /usr/local"; fi
dpkg-deb -f "$deb" Depends | grep -q libncursesw6 || fail "the package depends on the curses library"

if command -v lintian >/dev/null; then
  lintian "$deb" > "$WORK/lintian.txt" 2>&1 || true
  if grep -q '^E:' "$WORK/lintian.txt"; then fail "lintian errors: $(grep '^E:' "$WORK/lintian.txt")"; fi
else
  echo "lintian is not installed: the package is not checked with it (bash scripts/setup.sh installs it)"
fi

dpkg -x "$deb" "$WORK/root"
mkdir -p "$WORK/empty"
(cd "$WORK/empty" && printf '\n\n\n1\n' | "$WORK/root/usr/bin/mero" DEMO >"$WORK/demo.txt" 2>&1) || fail "the packaged demo runs"
grep -q "Right! That is called evaporation." "$WORK/demo.txt" || fail "the packaged demo: $(head "$WORK/demo.txt")"

for page in man1/mero.1.gz man5/mero-lesson.5.gz; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$WORK/root/usr/share/man/$page" 2>&1 >/dev/null)
  expect_eq "$out" "" "man -l $page gives no warnings"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$WORK/root/usr/share/man/$page" 2>/dev/null | grep -q '^NAME' ||
    fail "man -l $page shows the page"
done
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$WORK/root/usr/share/man/man1/mero.1.gz" 2>/dev/null > "$WORK/mero.1.txt"
for section in OPTIONS ENVIRONMENT FILES "EXIT STATUS" EXAMPLES; do
  grep -q "^$section" "$WORK/mero.1.txt" || fail "mero(1) has $section"
done
for name in MERO MERO_CHECK_WORKERS MERO_PRINTER MERO_PRINT_ENCODING MERO_SCREEN NO_COLOR TERM; do
  grep -q "^       $name" "$WORK/mero.1.txt" || fail "mero(1) describes $name"
done
finish
