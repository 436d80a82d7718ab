#!/usr/bin/env bash
# Every lesson of the guides (fenced blocks marked `lesson`, with the files
# marked `exercise NAME` beside them) compiles, passes --check without an
# error, and runs in the console with the `answers` block after it: exit code
# 0, and every "# expect: TEXT" comment of the answers shows, in that order.
source "$(dirname "$0")/lib.bash"
DOCS=$(cd "$FIX/../../docs" && pwd)

# extract DOC DIR: writes DIR/GUIDEn.TXT, DIR/GUIDEn.ANS and the exercise files.
extract() {
  awk -v dir="$2" '
    /^```lesson/   { n++; out = sprintf("%s/GUIDE%d.TXT", dir, n); inblock = 1; next }
    /^```answers/  { out = sprintf("%s/GUIDE%d.ANS", dir, n); inblock = 1; next }
    /^```exercise/ { out = dir "/" $2; inblock = 1; next }
    /^```/         { inblock = 0; next }
    inblock        { print > out }
  ' "$1"
}

# flat FILE: the text on one line, runs of blanks squeezed.
flat() { tr '\n' ' ' < "$1" | tr -s ' '; }

lessons=0
for doc in author-guide user-guide; do
  site="$WORK/$doc"
  mkdir -p "$site"
  extract "$DOCS/$doc.md" "$site"
  for lesson in "$site"/GUIDE*.TXT; do
    [ -e "$lesson" ] || continue
    lessons=$((lessons + 1))
    name=$(basename "$lesson" .TXT)
    where="$doc.md lesson ${name#GUIDE}"
    (cd "$site" && "$MERO" --compile "$name" >/dev/null 2>&1) || fail "$where does not compile"
    set +e
    check=$(cd "$site" && "$MERO" --check "$name" 2>&1); rc=$?
    set -e
    [ "$rc" -eq 0 ] || fail "$where does not pass --check: $check"
    answers="$site/$name.ANS"
    [ -e "$answers" ] || : > "$answers"
    set +e
    (cd "$site" && "$MERO" --console --seed 1 "$name" < "$answers" > "$name.out" 2>&1); rc=$?
    set -e
    [ "$rc" -eq 0 ] || fail "$where ends with exit code $rc: $(tail -5 "$site/$name.out")"
    text=$(flat "$site/$name.out")
    rest=$text
    while IFS= read -r expected; do
      expected=$(echo "$expected" | tr -s ' ')
      case "$rest" in
        *"$expected"*) rest=${rest#*"$expected"} ;;
        *) fail "$where does not show [$expected] (in this order): $text" ;;
      esac
    done < <(sed -n 's/^# expect: //p' "$answers")
  done
done
marked=$(cat "$DOCS/author-guide.md" "$DOCS/user-guide.md" | grep -c '^```lesson')
expect_eq "$lessons" "$marked" "lessons taken from the guides"
finish
