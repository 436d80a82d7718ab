#!/usr/bin/env bash
# Option keys on the desktop's bottom line at 80 x 24: a click on a key's title runs it as
# Alt and its letter do (a global key shows its page, a question's key runs its sub-lesson),
# and a click on the bar beside the keys does nothing.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
export LC_ALL=C.UTF-8
cat > "$WORK/KEYS.TXT" <<'LESSON'
:GLOBAL.OPTIONS
~K~ey words|:GLOSSARY
:GLOSSARY
^TGlossary|Evaporation: water turning into vapour.
:INTRO
Hi.
:INTRO.NQ
Q1
:Q1
Is vapour a gas?
:Q1.OPTIONS
~H~elp|:Q1HELP
:Q1HELP
^THelp|Vapour is water as a gas.
:Q1.Y!
^TRight|Yes, a gas.
:Q1.N
^TNo|It is a gas.
:Q1.NQ
GOODBYE
:GOODBYE
Bye.
LESSON
COLUMNS_ROWS=80x24 start_mero KEYS.TXT
skip_unless_desktop

sgr_click() { printf '\\033[<0;%d;%dM\\033[<0;%d;%dm' $(($1 + 1)) $(($2 + 1)) $(($1 + 1)) $(($2 + 1)); }
# click_on TEXT [SKIP]: a click SKIP cells into TEXT on the bottom line (row 23).
click_on() {
  local line prefix
  line=$(row 23)
  prefix=${line%%"$1"*}
  send_bytes "$(sgr_click $((${#prefix} + ${2:-0})) 23)"
}

press_until "Is vapour a gas?" Enter 5
expect_screen "Key words  Help" "both option keys on the bottom line"
# Beside the keys (between the lesson's keys and the option keys) a click does nothing.
send_bytes "$(sgr_click 39 23)"
click_on "Key words"
expect_screen "Evaporation: water turning into vapour." "a click on the global key shows its page"
press "Enter" "F7 Exit Program" "Go Back from the glossary"
click_on "Key words  Help" 11
expect_screen "Vapour is water as a gas." "a click on the question's key runs its sub-lesson"
press_until "Key words  Help" Enter 3
# The keys of the bar are still pressed by Alt and the letter.
keys M-k
expect_screen "Evaporation: water turning into vapour." "Alt-K after the clicks"
press "Enter" "F7 Exit Program" "Go Back from the glossary after Alt-K"
keys y
press "Enter" "Yes, a gas." "the question answered after the option keys"
expect_eq "$(enter_until_exit 10)" "0" "exit code"
finish
