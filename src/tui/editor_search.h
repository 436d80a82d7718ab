// What the editors search for and replace with: one set of settings shared by
// every editor (so Search again goes on with the last search anywhere), and
// the search itself over a text, case-blind or not, whole words or not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tui/geometry.h"

namespace tui {

enum EditorSearchOption : std::uint16_t {
  efCaseSensitive = 0x0001,
  efWholeWordsOnly = 0x0002,
  efPromptOnReplace = 0x0004,
  efReplaceAll = 0x0008,
  efDoReplace = 0x0010,  // the last search was a replace (for Search again)
};

struct EditorSearch {
  std::string find;
  std::string replace;
  std::uint16_t options = efPromptOnReplace;
  Point cursor;  // where the text found is on the screen, while the replace prompt asks
};

// The settings in force.
EditorSearch& EditorSearchSettings();

// The first place at or after from where what occurs in text under the options
// (efCaseSensitive, efWholeWordsOnly); npos when nowhere (or what is empty).
std::size_t FindText(std::string_view text, std::size_t from, std::string_view what, std::uint16_t options);

}  // namespace tui
