#!/usr/bin/env bash
# The console on a terminal (tmux): the end of input typed as Ctrl-D ends the
# prompt's line, so "[end of input]", the pages after it and the shell's own
# output start on lines of their own, at the exercise prompt and in a lesson,
# also after words typed before it;
# styles are escape sequences on a terminal, but not on a dumb one.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
cd "$WORK"
printf ':INTRO\nHi, ^Bbold^B.\n:INTRO.NQ\nQ1\n:Q1\nIs water wet?\n:Q1.Y!\nYes.\n:Q1.N\nNo.\n:Q1.NQ\nGOODBYE\n:GOODBYE\nBye.\n' > WET.TXT

# run_console ARGS...: the console in tmux; the shell writes DONE=code after it.
# TERM_NAME (default xterm-256color) is the terminal's TERM.
run_console() {
  local args=""
  for a in "$@"; do args+=" '$a'"; done
  stop_mero
  tmx new-session -d -x 80 -y 40 -s "$SESSION" \
    "cd '$WORK' && TERM=${TERM_NAME-xterm-256color} '$MERO' --console$args; echo DONE=\$?; sleep 60"
}
# to_first_page: past the title page and the page about the lesson runner.
to_first_page() {
  expect_screen "Instructions" "the title page"
  keys Enter
  press Enter "(Enter to continue)" "the page about the lesson runner"
  press Enter "Hi, bold." "the first page, whole"
}
# line_alone TEXT WHAT: the screen has TEXT as a whole line.
line_alone() {
  screen | grep -qxF -- "$1" || { fail "$2: no line [$1]"; screen >&2; }
}

run_console
expect_screen "Name:" "the exercise prompt"
keys C-d
expect_screen "DONE=0" "Ctrl-D at the exercise prompt ends mero"
line_alone "DONE=0" "the shell's output after Ctrl-D at the exercise prompt"

run_console WET
to_first_page
tmx capture-pane -e -p -t "$SESSION" | grep -qF $'\e[1mbold' || fail "bold as an escape sequence: $(screen)"
press Enter "Is water wet?" "the question"
keys C-d
expect_screen "DONE=0" "Ctrl-D at a question leaves the lesson"
line_alone "[end of input]" "the end of input after a question's prompt"
line_alone "Bye." "the good-bye page after the end of input"
line_alone "DONE=0" "the shell's output after the last page"
# A typed line ended with Ctrl-D (twice: the first hands over the words) is
# the answer, and the reply starts on a line of its own.
run_console WET
to_first_page
expect_screen "1) Yes" "the question's buttons"
keys maybe C-d
sleep 0.3
keys C-d
expect_screen "DONE=0" "Ctrl-D after typed words leaves the lesson"
line_alone "> maybe" "the words typed before Ctrl-D"
line_alone "Please answer with a number, a caption or a letter shown." "the reply to them"
for name in dumb ""; do
  TERM_NAME=$name run_console WET
  to_first_page
  styled=$(tmx capture-pane -e -p -t "$SESSION" | grep -F "Hi, " || true)
  expect_eq "$styled" "Hi, bold." "the page on TERM='$name', without styles"
done
finish
