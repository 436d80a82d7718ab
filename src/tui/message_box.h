// Message boxes ("Warning", "Error", "Information", "Confirm") with Yes, No, OK and Cancel buttons,
// and the input box.
#pragma once

#include <string>
#include <string_view>

#include "tui/commands.h"
#include "tui/geometry.h"

namespace tui {

enum : std::uint16_t {
  mfWarning = 0x0000, mfError = 0x0001, mfInformation = 0x0002, mfConfirmation = 0x0003,
  mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400, mfCancelButton = 0x0800,
  mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
  mfOKCancel = mfOKButton | mfCancelButton,
};

// Runs the box modally on the application's desktop; returns cmYes, cmNo, cmOK or cmCancel
// (cmCancel when there is no application).
Command MessageBox(std::string_view msg, std::uint16_t options);
Command MessageBoxRect(const Rect& r, std::string_view msg, std::uint16_t options);
// The title a message box of these options shows.
std::string_view MessageBoxTitle(std::uint16_t options);

// A dialog with a label, an input line of at most limit characters, OK and Cancel; the text is
// stored back only when the box does not end with Cancel.
Command InputBox(std::string_view title, std::string_view label, std::string& s, int limit);

}  // namespace tui
