// The Colors dialog's groups and items, and the Apply rule.
#include "ui/colour_groups.h"

namespace mero {

namespace {

// Holds the table behind the Colors dialog and the rule that carries a new normal-text background
// into two bold entries. Entry numbers are one-based positions in the palette string, and At turns
// them into indexes. The groups and the colour names are built on first use and then shared by
// reference.
constexpr int kNormalText = 64;
constexpr int kBoldText = 65;
constexpr int kBoldUnderlineText = 67;

// The entry must lie between 1 and the palette's length; AppliedPalette tests the length before
// its first call. The reference points into the string, so it lasts only until the string is
// resized or replaced.
std::uint8_t& At(std::string& palette, int entry) {
  return reinterpret_cast<std::uint8_t&>(palette[static_cast<std::size_t>(entry - 1)]);
}

}  // namespace

const std::vector<TColourGroup>& ColourGroups() {
  // Entries 33 to 36 and 41 to 46 are listed under both Questions and Dialogs/Calc, so editing one
  // there changes it for both groups.
  static const std::vector<TColourGroup> groups = {
      {"Questions",
       {{"Normal Text", 64}, {"Bold Text", 65}, {"Underline Text", 66}, {"Bold and Underline Text", 67},
        {"Hypertext", 68}, {"Frame/background", 33}, {"Frame icons", 34}, {"Scroll bar page", 35},
        {"Scroll bar icons", 36}, {"Button normal", 41}, {"Button default", 42}, {"Button selected", 43},
        {"Button disabled", 44}, {"Button shortcut", 45}, {"Button shadow", 46}}},
      {"Menus",
       {{"Normal", 2}, {"Disabled", 3}, {"Shortcut", 4}, {"Selected", 5}, {"Selected disabled", 6},
        {"Shortcut selected", 7}}},
      {"Desktop", {{"Color", 1}}},
      {"Dialogs/Calc",
       {{"Frame/background", 33}, {"Frame icons", 34}, {"Scroll bar page", 35}, {"Scroll bar icons", 36},
        {"Static text", 37}, {"Label normal", 38}, {"Label selected", 39}, {"Label shortcut", 40},
        {"Button normal", 41}, {"Button default", 42}, {"Button selected", 43}, {"Button disabled", 44},
        {"Button shortcut", 45}, {"Button shadow", 46}, {"Cluster normal", 47}, {"Cluster selected", 48},
        {"Cluster shortcut", 49}, {"Input normal", 50}, {"Input selected", 51}, {"Input arrow", 52},
        {"History button", 53}, {"History sides", 54}, {"History bar page", 55}, {"History bar icons", 56},
        {"List normal", 57}, {"List focused", 58}, {"List selected", 59}, {"List divider", 60},
        {"Information pane", 61}}},
      {"Calendar",
       {{"Frame passive", 16}, {"Frame active", 17}, {"Frame icons", 18}, {"Scroll bar page", 19},
        {"Scroll bar icons", 20}, {"Normal text", 21}, {"Current day", 22}}},
  };
  return groups;
}

std::string AppliedPalette(const std::string& edited, std::uint8_t openingNormal) {
  std::string palette = edited;
  // Entry 67 is the highest one touched below, so a shorter palette goes back unchanged.
  if (static_cast<int>(palette.size()) < kBoldUnderlineText) return palette;
  const std::uint8_t normal = At(palette, kNormalText);
  // Only the high nibble counts: going from 0x1E to 0x1F changes the foreground alone and leaves
  // the bold entries as edited.
  if ((normal & 0xF0) == (openingNormal & 0xF0)) return palette;
  // With normal text going from 0x1E to 0x3E, a bold entry of 0x1F becomes 0x3F. Entry 66 is not
  // adjusted.
  for (int entry : {kBoldText, kBoldUnderlineText})
    At(palette, entry) = static_cast<std::uint8_t>((normal & 0xF0) | (At(palette, entry) & 0x0F));
  return palette;
}

// The order is the attribute value, and the dialog offers the first eight as backgrounds, so names
// must not be moved.
const std::vector<std::string>& ColourNames() {
  static const std::vector<std::string> names = {
      "Black", "Blue", "Green", "Cyan", "Red", "Magenta", "Brown", "LightGray",
      "DarkGray", "LightBlue", "LightGreen", "LightCyan", "LightRed", "LightMagenta", "Yellow", "White"};
  return names;
}

}  // namespace mero
