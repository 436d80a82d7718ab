// Small text helpers of the record files: capitals, trimming, the digit-only
// number reading of data files, decimal and two-decimal texts, rounding.
#pragma once

#include <string>
#include <string_view>

namespace mero {

inline constexpr std::size_t kShortMax = 255;

// The text cut to a short string's 255 characters.
std::string CutShort(std::string_view s);

// a-z to A-Z, cut to 255 characters.
std::string CapitalsOf(std::string_view s);

// Spaces removed at both ends.
std::string TrimSpaces(std::string_view s);

// A text read from a file, fit to be written to a terminal as one line:
// control characters (a line end, an escape sequence a student typed or a
// damaged file holds) are shown as '?'; the section and paragraph signs
// (20 and 21) stay.
std::string VisibleText(std::string_view s);

// Every digit of the text taken in order into a number that stops at 32767,
// so a count written by another program never reads back negative; other
// characters are ignored ("a1b2" is 12, "" is 0).
int NumberOfDigits(std::string_view s);

// The same reading for how many items follow (labels, entries, tasks,
// histogram entries): read in full, stopping only at the largest int, since
// a file may hold more items than a count may reach.
int ItemCountOfDigits(std::string_view s);

// Plain decimal, with a minus sign when negative.
std::string DecimalText(long n);

// Exactly two decimals, no leading blanks: 66.67, -1.00.
std::string TwoDecimals(double r);

// Nearest whole number, halves away from zero.
double RoundHalfAway(double r);

}  // namespace mero
