// The lesson desktop's command numbers and its menu bar: the About, File,
// Edit, Window and Options submenus with their keys, hints and help contexts.
#pragma once

#include <vector>

#include "tui/commands.h"
#include "tui/geometry.h"

namespace tui {
class MenuBar;
}

namespace mero {

// Commands of the program's menus and windows (framework commands keep theirs).
inline constexpr tui::Command cmSave = 80;
inline constexpr tui::Command cmOpenNotes = 100;
inline constexpr tui::Command cmNewNotes = 101;
inline constexpr tui::Command cmVideoMode = 102;
inline constexpr tui::Command cmAbout = 104;
inline constexpr tui::Command cmQuestionOptions = 105;
inline constexpr tui::Command cmPrint = 107;
inline constexpr tui::Command cmPrintSetup = 108;
inline constexpr tui::Command cmRefreshChoices = 110;
inline constexpr tui::Command cmColors = 111;
inline constexpr tui::Command cmMouse = 114;
inline constexpr tui::Command cmDosShell = 115;
inline constexpr tui::Command cmCalculator = 116;
inline constexpr tui::Command cmCalendar = 117;
inline constexpr tui::Command cmShowClipboard = 118;
inline constexpr tui::Command cmComment = 119;
inline constexpr tui::Command cmWindowMoved = 123;
inline constexpr tui::Command cmHypertext = 130;
inline constexpr tui::Command cmMoreText = 140;
inline constexpr tui::Command cmTextTop = 141;
inline constexpr tui::Command cmTextEnd = 142;
inline constexpr tui::Command cmTextSeen = 143;
inline constexpr tui::Command cmHistory = 144;
inline constexpr tui::Command cmFindLabelWindow = 147;
inline constexpr tui::Command cmGoBack = 150;
inline constexpr tui::Command cmGotoNotes = 152;
inline constexpr tui::Command cmContinue = 2009;
inline constexpr tui::Command cmResponse = 2010;      // + k - 1 for the k-th response button
inline constexpr tui::Command cmExtraButton = 2050;   // + k - 1 for the k-th extra button
inline constexpr tui::Command cmOptionKey = 2100;     // + i for option key i (from 0)
inline constexpr tui::Command cmLastOptionKey = 2110;
// The list picker's commands (the picker defines them by these numbers too).
inline constexpr tui::Command kPickDoneCommand = 160;
inline constexpr tui::Command kPickCancelCommand = 161;

// The menu bar over the first screen row (bounds).
tui::MenuBar* NewLessonMenuBar(const tui::Rect& bounds);

// The commands of the features installed separately (notes, comments,
// printing, shell, options, clipboard editing, accessories). The application
// disables them all at start; each feature enables its own when installed, so
// an item of a feature that is not there is shown disabled.
const std::vector<tui::Command>& FeatureCommands();

// The character of the first submenu's caption (three bars, code page 437).
inline constexpr unsigned char kSystemMenuChar = 0xF0;

}  // namespace mero
