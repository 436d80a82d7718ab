// The editors' Find and Replace dialogs over EditorSearchSettings(), and the
// question asked before each replacement, placed clear of the text found.
#pragma once

#include "tui/commands.h"
#include "tui/editor_search.h"

namespace tui {

class Application;
class Dialog;

inline constexpr std::uint8_t kFindHistory = 10;
inline constexpr std::uint8_t kReplaceHistory = 11;

// "Find": the text to find, Case sensitive, Whole words only, OK, Cancel.
Dialog* NewFindDialog(const EditorSearch& search);
// "Replace": also the new text, Prompt on replace and Replace all.
Dialog* NewReplaceDialog(const EditorSearch& search);

// Run modally on the application's desktop; unless cancelled, search takes
// the dialog's text and options.
Command ExecFindDialog(Application& app, EditorSearch& search);
Command ExecReplaceDialog(Application& app, EditorSearch& search);

// "Replace this occurrence?" with Yes, No and Cancel, in the half of the
// desktop away from the screen row of the text found.
Command ReplacePrompt(Application& app, Point found);

}  // namespace tui
