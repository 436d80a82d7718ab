// The application palette: 75 attributes in colour, black-and-white and monochrome variants,
// and the palettes by which views name its entries (layout in docs/tui.md).
#pragma once

#include <string>
#include <string_view>

#include "tui/terminal.h"

namespace tui {

constexpr int kAppPaletteSize = 75;

// The default application palette for a screen kind (entry n is byte n - 1).
const std::string& DefaultAppPalette(ScreenKind kind);

// Palettes of views: each byte is an index into the owner's palette.
namespace pal {
// Windows map their 8 entries to these application ranges; dialogs map 32 entries to 32..63.
constexpr std::string_view kBlueWindow = "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F";
constexpr std::string_view kCyanWindow = "\x10\x11\x12\x13\x14\x15\x16\x17";
constexpr std::string_view kGrayWindow = "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";
constexpr std::string_view kDialog =
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F";
// Views inside a window or dialog.
constexpr std::string_view kFrame = "\x01\x02\x03";          // passive, active, icons
constexpr std::string_view kScrollBar = "\x04\x05\x05";      // page, arrows, thumb
constexpr std::string_view kScroller = "\x06\x07";           // normal, selected
constexpr std::string_view kStaticText = "\x06";
constexpr std::string_view kLabel = "\x07\x08\x09";          // normal, selected, shortcut
constexpr std::string_view kButton = "\x0A\x0B\x0C\x0D\x0E\x0F";  // normal, default, selected, disabled, shortcut, shadow
constexpr std::string_view kCluster = "\x10\x11\x12\x1F";    // normal, selected, shortcut, disabled
constexpr std::string_view kInputLine = "\x13\x14\x15";      // text, selection, arrows
constexpr std::string_view kHistory = "\x16\x17";            // button, sides
constexpr std::string_view kListViewer = "\x1A\x1A\x1B\x1C\x1D";  // active, inactive, focused, selected, divider
constexpr std::string_view kInfoPane = "\x1E";
// Views owned by the application.
constexpr std::string_view kMenu = "\x02\x03\x04\x05\x06\x07";  // normal, disabled, shortcut, selected, selected disabled, shortcut selected
constexpr std::string_view kBackground = "\x01";
}  // namespace pal

// Application palette entries the lesson text uses.
enum : int {
  palTextNormal = 64, palTextBold = 65, palTextUnderline = 66, palTextBoldUnderline = 67,
  palTextReverse = 68, palTextBoldReverse = 69, palTextUnderlineReverse = 70,
  palTextBoldUnderlineReverse = 71, palHypertext = 72, palSelectedText = 75,
};

}  // namespace tui
