// The colour groups of the Colors dialog (which palette entry each item
// edits), and the rule that applies an edited palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mero {

struct TColourItem {
  std::string name;
  int entry;  // application palette entry, 1 to 75
};

struct TColourGroup {
  std::string name;
  std::vector<TColourItem> items;
};

// Questions, Menus, Desktop, Dialogs/Calc, Calendar, in this order.
const std::vector<TColourGroup>& ColourGroups();

// The palette to take over from the dialog: edited, except that when the
// background of entry 64 (normal text) differs from openingNormal's, entries
// 65 (bold) and 67 (bold and underlined) take that background and keep their
// foregrounds.
std::string AppliedPalette(const std::string& edited, std::uint8_t openingNormal);

// The names of the sixteen colours, by attribute nibble.
const std::vector<std::string>& ColourNames();

}  // namespace mero
