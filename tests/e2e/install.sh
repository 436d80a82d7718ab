#!/usr/bin/env bash
# The install: under any prefix, and staged with DESTDIR, the installed program
# finds its own lessons and runs the demo from an empty directory; it is
# stripped; the manual pages and the bash completion are where man and
# bash-completion look.
source "$(dirname "$0")/lib.bash"
BUILD=$(cd "$(dirname "$MERO")" && pwd)
demo_runs() {  # demo_runs PROGRAM WHAT
  mkdir -p "$WORK/empty"
  (cd "$WORK/empty" && printf '\n\n\n1\n' | LANG=C.UTF-8 "$1" DEMO >"$WORK/demo.txt" 2>&1) ||
    fail "$2: the demo ends normally: $(tail -5 "$WORK/demo.txt")"
  grep -q "The Water Cycle" "$WORK/demo.txt" || fail "$2: the demo's title page: $(head -5 "$WORK/demo.txt")"
  grep -q "Right! That is called evaporation." "$WORK/demo.txt" || fail "$2: the first answer"
  if grep -q "not found" "$WORK/demo.txt"; then fail "$2: a file not found: $(cat "$WORK/demo.txt")"; fi
}

cmake --install "$BUILD" --prefix "$WORK/prefix" >/dev/null || fail "cmake --install --prefix"
demo_runs "$WORK/prefix/bin/mero" "an install under another prefix"
mv "$WORK/prefix" "$WORK/moved"
demo_runs "$WORK/moved/bin/mero" "the install moved elsewhere"

DESTDIR="$WORK/stage" cmake --install "$BUILD" --prefix /opt/mero >/dev/null || fail "a DESTDIR install"
demo_runs "$WORK/stage/opt/mero/bin/mero" "an install staged with DESTDIR"

root="$WORK/stage/opt/mero"
for f in share/man/man1/mero.1.gz share/man/man5/mero-lesson.5.gz share/bash-completion/completions/mero \
         share/doc/mero/copyright share/doc/mero/user-guide.md share/mero/QELTEXT.MTX share/mero/DEMO.MTX; do
  [ -f "$root/$f" ] || fail "installed: $f"
done
if readelf -S "$root/bin/mero" | grep -q '\.symtab'; then fail "the installed program is stripped"; fi
finish
