// The desktop's file dialogs: the drives they offer, and the dialog that
// chooses the exercise at start-up.
#pragma once

#include <string>

namespace mero {

class TLessonApp;

// The current drive and the letters of the copy-drive list, in order, once each.
std::string FileDialogDrives();

// The start-up exercise chooser: the file dialog over "*.*" with an Open
// button, the name line titled "~N~ame" and history 100. The chosen name
// (at most 79 characters), or "" when cancelled.
std::string AskExerciseFileName(TLessonApp& app, const std::string& title);

}  // namespace mero
