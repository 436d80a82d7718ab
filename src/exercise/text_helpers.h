// Short-string helpers: capitals, trimming, numbers, separator lists, and the
// visible width of text that carries caret codes. Every result is cut to 255.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mero {

inline constexpr std::size_t kShortStringMax = 255;
inline constexpr char kBar = '|';

// --- Switches kept with these helpers --------------------------------------

// On at program start; the run set-up switches it off. When off, answers,
// patterns and list items are compared in capitals.
bool ExactCapitals();
void SetExactCapitals(bool on);

// On for the whole run: caret codes do not count towards the width of text.
bool CodeAwareWidth();
void SetCodeAwareWidth(bool on);

// The character Pad to visible width, FitToWidth and CenterInWidth pad with.
char PadChar();
void SetPadChar(char c);

// Puts the three switches back to their program-start values.
void ResetTextSwitches();

// --- Capitals and spaces ----------------------------------------------------

// a to z become A to Z; every other byte is left as it is.
std::string UpperCase(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string Trim(std::string_view s);
// Trim, then UpperCase.
std::string TrimUpper(std::string_view s);

// --- Numbers ----------------------------------------------------------------

// Every digit, left to right, is taken into n = n * 10 + digit in 16-bit
// arithmetic that wraps; all other characters are ignored ("-12" gives 12).
std::int16_t StrToNum(std::string_view s);
// Decimal text with a minus sign when negative and no fill.
std::string NumToStr(std::int32_t n);
// Decimal text with exactly `decimals` digits after the point (none for 0).
std::string RealToStr(double r, int decimals);

struct SplitNumber {
  std::string text;  // s without its trailing run of digits
  int number = 0;    // StrToNum of that run, 0 when there is none
};
SplitNumber SplitTrailingNumber(std::string_view s);
void SplitTrailingNumber(std::string_view s, std::string& text, int& number);

// "1 page", "0 pages", "3 pages".
std::string CountNoun(std::int32_t n, std::string_view noun);

// --- Separator lists ("A|B|C"; items may be empty) ---------------------------

// 0 for the empty list, otherwise 1 + the number of separators.
int ListCount(std::string_view list, char sep = kBar);
// Item n, 1-based; empty when n is outside 1..ListCount.
std::string ListItem(std::string_view list, int n, char sep = kBar);
// Appends item (never an empty one) after a separator, or as the whole list.
void ListAppend(std::string& list, std::string_view item, char sep = kBar);
// Takes the first item off the list; false (and an empty item) when empty.
bool ListPopFirst(std::string& list, std::string& item, char sep = kBar);
// Position of the first item equal to item, 0 for none; compared in capitals
// unless the exact-capitals switch is on.
int ListIndexOf(std::string_view item, std::string_view list, char sep = kBar);
// Returns item n and rebuilds the list from its other non-empty items.
std::string ListRemoveAt(std::string& list, int n, char sep = kBar);

// --- Width and caret codes -----------------------------------------------------

// True for the characters that, after a caret, make a code of width 0.
bool IsWidthCodeLetter(char c);
// Length minus 2 for every caret code (plain length when the switch is off).
int VisibleLength(std::string_view s);
// Keeps every caret code in place and the other characters whose visible
// position (1-based) lies in start .. start + count - 1; a plain substring
// when the switch is off or s has no codes.
std::string VisibleCopy(std::string_view s, int start, int count);
// s followed by copies of c up to length width; unchanged when long enough.
std::string Pad(std::string_view s, char c, int width);
// Pads with the pad character until the visible width is width.
std::string PadToVisibleWidth(std::string_view s, int width);
// Cut to width visible characters, or padded to exactly that width.
std::string FitToWidth(std::string_view s, int width);
// Centred in width (extra space on the right), or cut to width.
std::string CenterInWidth(std::string_view s, int width);
// Each tab becomes the spaces up to the next tab stop (at most 30).
std::string ExpandTabs(std::string_view s, int tabWidth);

}  // namespace mero
