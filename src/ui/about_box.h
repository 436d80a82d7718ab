// The About box (F8): the product line with the build date and the exercise
// title line, centred, with an OK button.
#pragma once

#include <string>

namespace tui {
class Application;
class Dialog;
}  // namespace tui

namespace mero {

// The product line: the lesson language and the build date in parentheses.
std::string AboutProductLine();
// The static text of the box (each line centred).
std::string AboutText();
// A new About dialog, 60 x 18, titled "About" (caller owns it).
tui::Dialog* NewAboutBox();
// Runs the About box modally on the application's desktop and frees it.
void AboutBox(tui::Application& app);

}  // namespace mero
