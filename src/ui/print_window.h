// Printing the page of the active text window under its heading, and whether
// the print feature is installed (text windows then offer cmPrint).
#pragma once

#include <string>

#include "format/print_text.h"

namespace tui {
class Application;
}

namespace mero {

class TTextWindow;

// The registered student names, a blank, the exercise name, a hyphen and the
// window title in double quotes (no leading blank for an anonymous run).
std::string PrintHeading(const std::string& studentNames, const std::string& exerciseName,
                         const std::string& windowTitle);
// The text window current on the application's desktop, or none.
TTextWindow* ActiveTextWindow(tui::Application& app);
// Prints the window's page (PrintText) under PrintHeading of the run's names
// and exercise; Cancelled when the window holds no page.
TPrintResult PrintWindow(TTextWindow& window);

// Set by InstallPrintFeature: activating a text window then enables cmPrint.
void SetWindowPrintingInstalled(bool installed);
bool WindowPrintingInstalled();

}  // namespace mero
