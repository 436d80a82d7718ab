// Turning what the terminal library reports (function key names, characters, escape sequences)
// into BIOS key codes; free of the terminal library so it can be tested as a table.
#pragma once

#include <optional>
#include <string_view>

#include "tui/event.h"

namespace tui {

// xterm modifier parameter: 1 none, 2 Shift, 3 Alt, 4 Shift+Alt, 5 Ctrl, 6 Ctrl+Shift, 7 Ctrl+Alt, 8 all.
std::optional<KeyInfo> ModifiedKey(KeyCode base, int modifier);
// A function key by the name the terminal library gives it: "KEY_F(13)", "KEY_SLEFT", "kLFT5", "KEY_BTAB".
std::optional<KeyInfo> DecodeKeyName(std::string_view name);
// A character that is not a function key: control characters and Unicode text (as CP437).
std::optional<KeyInfo> DecodeChar(char32_t ch);
// Esc followed by a character: Alt plus that key.
std::optional<KeyInfo> DecodeAltChar(char32_t ch);
// A whole escape sequence the library did not decode, such as "\x1b[1;5D" or "\x1bOP".
std::optional<KeyInfo> DecodeEscapeSequence(std::string_view seq);

}  // namespace tui
