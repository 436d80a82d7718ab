// Notes windows: file editor windows over the whole desktop, the messages,
// questions and Find and Replace dialogs the notes editors ask through, and
// the copy-drive rule for notes file names.
#pragma once

#include <string>

#include "tui/commands.h"

namespace tui {
class EditWindow;
class View;
}  // namespace tui

namespace mero {

class TLessonApp;

inline constexpr std::uint8_t kOpenNotesHistory = 100;
inline constexpr std::uint8_t kSaveNotesHistory = 101;

// A notes window over the desktop's extent for the file name (cut to 79
// characters; empty for an untitled text). Nothing is inserted when it is not
// valid (its file could not be read); a window that is not visible is hidden.
tui::EditWindow* OpenEditor(TLessonApp& app, const std::string& fileName, bool visible);

// The editor dialog function (tui::SetEditorDialog) by dialog kind.
tui::Command NotesEditorDialog(int kind, std::string& info);

// DriveAllowed for a notes file name: a name without a drive prefix lies on the
// current drive, C.
bool NotesDriveAllowed(TLessonApp& app, const std::string& fileName);

// The notes window a view is, or null (the clipboard's window is none).
tui::EditWindow* AsNotesWindow(tui::View* v);

}  // namespace mero
