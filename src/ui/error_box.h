// The fatal error box: "Error", 60 x 15, centred, the text (ErrorBoxText) and
// one OK button.
#pragma once

#include <string>

namespace tui {
class Application;
class Dialog;
}  // namespace tui

namespace mero {

// A new error dialog with this text (line breaks CR LF); the caller owns it.
tui::Dialog* NewErrorBox(const std::string& text);
// Runs it modally on the application's desktop and frees it.
void ErrorBox(tui::Application& app, const std::string& text);

}  // namespace mero
