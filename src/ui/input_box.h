// InputBox: a prompt and a masked input line of at most 20 characters with
// OK and Cancel, at (10, 9)-(70, 17) on the desktop.
#pragma once

#include <string>

#include "tui/commands.h"

namespace tui {
class Application;
class Dialog;
}  // namespace tui

namespace mero {

class TMaskedInputLine;

inline constexpr int kInputBoxLimit = 20;

// A new input dialog for the prompt ('~' marks a hot key); line receives its
// input line. The caller owns the dialog.
tui::Dialog* NewInputBox(const std::string& prompt, TMaskedInputLine** line = nullptr);
// Runs it modally on the application's desktop: returns cmOK or cmCancel (or
// the command that closed it); text := the typed text unless cancelled.
tui::Command InputBox(tui::Application& app, const std::string& prompt, std::string& text);

}  // namespace mero
