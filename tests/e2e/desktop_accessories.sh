#!/usr/bin/env bash
# The rest of the desktop in tmux: the exercise chosen in the start-up file
# dialog, the calculator, the calendar, the mouse dialog, Video mode on a
# terminal that keeps its size, and notes with Replace, Save As and Open
# through the file dialog; each opened from the menu, used and closed.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
cp "$FIX/e2e/DESK.TXT" "$WORK/"
start_mero
skip_unless_desktop

# No exercise named: the file dialog lists the current directory.
expect_screen "Open a TAVO text file (.TXT or .MTX)" "the start-up file dialog"
expect_screen "DESK.TXT" "the exercise in the dialog's list"
keys Tab
press "Enter" "Desktop Check" "the chosen exercise starts"

# Calculator: 12 + 30, the value copied to the clipboard, Esc closes it.
keys M-w
press "u" "Calculator" "Window > Calculator"
keys -l "12+30="
expect_screen "42    ║" "the calculator's sum"
keys C-IC
keys Escape
wait_gone "Calculator" "Esc closes the calculator"

# Calendar: this month, PgDn the next one, Esc closes it.
this_month=$(LC_ALL=C date +"%B %Y")
next_month=$(LC_ALL=C date -d "$(date +%Y-%m-15) +1 month" +"%B %Y")
keys M-w
press "l" "$this_month" "Window > Calendar opens on this month"
press "PgDn" "$next_month" "PgDn shows the next month"
keys Escape
wait_gone "$next_month" "Esc closes the calendar"

# Mouse: exchange the buttons with OK; the dialog shows it when opened again.
keys M-o
press "m" "Mouse options" "Options > Mouse"
keys Tab Space Enter
wait_gone "Mouse options" "OK closes the mouse dialog"
keys M-o
press "m" "[X] Reverse mouse buttons" "the setting is kept for the run"
keys Escape
wait_gone "Mouse options" "Esc closes the mouse dialog"

# Video mode: tmux keeps its 25 rows, and the student is told so.
keys M-o
press "v" "This terminal cannot be switched to" "Video mode on a terminal that keeps its size"
keys Enter
wait_gone "This terminal cannot be switched to" "the message closes"
expect_eq "$(tmx display -p -t "$SESSION" '#{pane_height}')" "25" "the rows the terminal keeps"

# Notes: the calculator's value pasted, Replace all, Save As and Open.
press "F4" "Untitled" "F4 opens new notes"
keys S-IC
keys -l " rain and snow and rain"
expect_screen "42 rain and snow and rain" "the value pasted into the notes"
keys C-Home C-q a
expect_screen "Text to find" "Ctrl-Q A opens Replace"
keys -l rain
keys Tab
keys -l hail
keys M-p M-r Enter
expect_screen "2 occurrences replaced." "replace all counts"
keys Enter
expect_screen "42 hail and snow and hail" "the notes after Replace"
press "F2" "Save file as" "F2 on untitled notes asks for a name"
keys -l notes.txt
keys Enter
front_title_is "notes.txt" "the notes carry their name"
expect_eq "$(tr -d '\r' < "$WORK/notes.txt")" "42 hail and snow and hail" "the notes file"
press "F3" "Open file" "F3 opens the file dialog"
expect_screen "notes.txt" "the saved notes in the list (*.TXT, case-blind)"
keys Escape
wait_gone "Open file" "Esc closes the file dialog"

# Leaving: nothing unsaved, so F7 goes straight to the good-bye.
press "F7" "That is all. Thank you!" "F7 leaves"
press_until "closing the lesson" Enter 4
expect_eq "$(enter_until_exit 8)" "0" "exit code"
finish
