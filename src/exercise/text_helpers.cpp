// Short-string helpers: capitals, trimming, numbers, separator lists, and the
// visible width of text with caret codes.
#include "exercise/text_helpers.h"

#include <algorithm>
#include <cstdio>

namespace mero {

namespace {

// Byte-string helpers that read their input through string views and mostly end in Cut, which
// holds results to 255 bytes. The list functions rescan the separators on each call. The width
// functions rest on VisibleLength and VisibleCopy, with Pad doing the filling. The three variables
// here are shared state: ListIndexOf reads the capitals switch, the two visible-text functions
// read the width switch, and the padding functions read the pad character, so a setter changes the
// results of later calls.
bool gExactCapitals = true;
bool gCodeAwareWidth = true;
char gPadChar = ' ';

constexpr int kMaxTabSpaces = 30;
constexpr int kMaxDecimals = 30;

std::string Cut(std::string s) {
  if (s.size() > kShortStringMax) s.resize(kShortStringMax);
  return s;
}

std::string Cut(std::string_view s) { return std::string(s.substr(0, kShortStringMax)); }

// Begin and length of item n (1-based) of list, or false when there is none.
bool FindItem(std::string_view list, int n, char sep, std::size_t& begin, std::size_t& length) {
  if (list.empty() || n < 1) return false;
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) {
    const std::size_t next = list.find(sep, start);
    if (next == std::string_view::npos) return false;
    start = next + 1;
  }
  // A missing separator gives npos, the largest size, so min turns it into the end of the list.
  const std::size_t end = std::min(list.find(sep, start), list.size());
  begin = start;
  length = end - start;
  return true;
}

// The caller must pass i below s.size(); a caret that is the last byte is never a code.
bool IsCodeAt(std::string_view s, std::size_t i) {
  return s[i] == '^' && i + 1 < s.size() && IsWidthCodeLetter(s[i + 1]);
}

}  // namespace

bool ExactCapitals() { return gExactCapitals; }
void SetExactCapitals(bool on) { gExactCapitals = on; }
bool CodeAwareWidth() { return gCodeAwareWidth; }
void SetCodeAwareWidth(bool on) { gCodeAwareWidth = on; }
char PadChar() { return gPadChar; }
void SetPadChar(char c) { gPadChar = c; }

// These values repeat the initializers above; change both together.
void ResetTextSwitches() {
  gExactCapitals = true;
  gCodeAwareWidth = true;
  gPadChar = ' ';
}

std::string UpperCase(std::string_view s) {
  std::string r = Cut(s);
  for (char& c : r) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return r;
}

std::string TrimLeft(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // Trimming comes before the cut, so leading spaces do not use up the 255 bytes. Tabs are not
  // trimmed.
  return Cut(s.substr(first));
}

std::string TrimRight(std::string_view s) {
  const std::size_t last = s.find_last_not_of(' ');
  if (last == std::string_view::npos) return {};
  return Cut(s.substr(0, last + 1));
}

std::string Trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_not_of(' ');
  return Cut(s.substr(first, last - first + 1));
}

std::string TrimUpper(std::string_view s) { return UpperCase(Trim(s)); }

std::int16_t StrToNum(std::string_view s) {
  std::uint16_t n = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') continue;
    // The cast keeps the low 16 bits at each step: "65537" gives 1, and "40000" returns as -25536.
    n = static_cast<std::uint16_t>(n * 10u + static_cast<unsigned>(c - '0'));
  }
  return static_cast<std::int16_t>(n);
}

std::string NumToStr(std::int32_t n) { return std::to_string(n); }

std::string RealToStr(double r, int decimals) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  char buffer[400];
  const int written = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, r);
  if (written < 0) return {};
  // snprintf returns the length it wanted to write, which is capped here to what the buffer can
  // hold.
  std::string text(buffer, std::min<std::size_t>(static_cast<std::size_t>(written), sizeof buffer - 1));
  // A value that rounds to zero is shown without a sign.
  if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) {
    // For example, -0.004 with 2 decimals prints as "-0.00" and becomes "0.00".
    text.erase(0, 1);
  }
  return Cut(std::move(text));
}

// Walks back from the end over digits: "Page12" splits at 4 into "Page" and 12. A string of digits
// only leaves the text empty.
SplitNumber SplitTrailingNumber(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && s[end - 1] >= '0' && s[end - 1] <= '9') --end;
  return SplitNumber{Cut(s.substr(0, end)), StrToNum(s.substr(end))};
}

void SplitTrailingNumber(std::string_view s, std::string& text, int& number) {
  SplitNumber split = SplitTrailingNumber(s);
  // split owns its copy, so s may be a view of text itself.
  text = std::move(split.text);
  number = split.number;
}

std::string CountNoun(std::int32_t n, std::string_view noun) {
  std::string text = NumToStr(n) + " ";
  text += noun;
  if (n != 1) text += "s";
  return Cut(std::move(text));
}

int ListCount(std::string_view list, char sep) {
  if (list.empty()) return 0;
  return 1 + static_cast<int>(std::count(list.begin(), list.end(), sep));
}

std::string ListItem(std::string_view list, int n, char sep) {
  std::size_t begin = 0;
  std::size_t length = 0;
  if (!FindItem(list, n, sep, begin, length)) return {};
  return Cut(list.substr(begin, length));
}

void ListAppend(std::string& list, std::string_view item, char sep) {
  if (item.empty()) return;
  if (!list.empty()) list += sep;
  list += item;
  // The cut can fall inside the last item.
  if (list.size() > kShortStringMax) list.resize(kShortStringMax);
}

bool ListPopFirst(std::string& list, std::string& item, char sep) {
  if (list.empty()) {
    item.clear();
    return false;
  }
  const std::size_t at = list.find(sep);
  if (at == std::string::npos) {
    item = std::move(list);
    // A moved-from string has no specified content, so it is emptied explicitly.
    list.clear();
    return true;
  }
  item = list.substr(0, at);
  // For "A||B" this leaves "|B", and the next call returns true with an empty item; the return
  // value, not the item, tells when the list is used up.
  list.erase(0, at + 1);
  return true;
}

int ListIndexOf(std::string_view item, std::string_view list, char sep) {
  if (list.empty()) return 0;
  const bool exact = ExactCapitals();
  const std::string wanted = exact ? std::string(item) : UpperCase(item);
  std::size_t start = 0;
  for (int n = 1;; ++n) {
    const std::size_t end = std::min(list.find(sep, start), list.size());
    const std::string_view candidate = list.substr(start, end - start);
    if (exact ? candidate == wanted : UpperCase(candidate) == wanted) return n;
    // The last item has just been compared, including the empty one after a trailing separator.
    if (end == list.size()) return 0;
    start = end + 1;
  }
}

// The list is rebuilt even when n is out of range, and ListAppend skips empty items: "A||B" with n
// = 9 returns nothing and leaves "A|B".
std::string ListRemoveAt(std::string& list, int n, char sep) {
  std::string item = ListItem(list, n, sep);
  std::string rebuilt;
  const int count = ListCount(list, sep);
  std::size_t start = 0;
  for (int i = 1; i <= count; ++i) {
    const std::size_t end = std::min(list.find(sep, start), list.size());
    if (i != n) ListAppend(rebuilt, std::string_view(list).substr(start, end - start), sep);
    start = end + 1;
  }
  list = std::move(rebuilt);
  return item;
}

bool IsWidthCodeLetter(char c) {
  switch (c) {
    case '"': case '#': case '(': case '>': case ']':
    case 'B': case 'C': case 'E': case 'F': case 'I': case 'R': case 'T': case 'U':
    case 'b': case 'c': case 'e': case 'f': case 'i': case 'r': case 't': case 'u':
      return true;
    default:
      return false;
  }
}

// A trailing caret counts as one character. In "^^B" the first two carets pair up, so the B is not
// read as part of a code and the length is 3.
int VisibleLength(std::string_view s) {
  int length = static_cast<int>(s.size());
  if (!CodeAwareWidth()) return length;
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] != '^') continue;
    if (IsWidthCodeLetter(s[i + 1])) length -= 2;
    ++i;  // a caret and the character after it are taken as a pair
  }
  return length;
}

// With "^Bab^bc", start 2 and count 1, the result is "^Bb^b": codes outside the range stay, while
// a and c are dropped.
std::string VisibleCopy(std::string_view s, int start, int count) {
  const long first = start;
  const long last = static_cast<long>(start) + count - 1;
  const bool coded = CodeAwareWidth() && VisibleLength(s) != static_cast<int>(s.size());
  std::string out;
  if (!coded) {
    // Positions below 1 still use up count: start 0 with count 3 gives characters 1 and 2.
    const long from = std::max(first, 1L);
    const long to = std::min(last, static_cast<long>(s.size()));
    if (from > to) return out;
    return Cut(s.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)));
  }
  long position = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (IsCodeAt(s, i)) {
      out += s[i];
      out += s[i + 1];
      ++i;
      continue;
    }
    // A caret before a non-code character is two ordinary characters.
    const std::size_t width = (s[i] == '^' && i + 1 < s.size()) ? 2 : 1;
    // Both characters are consumed together to match the pairing in VisibleLength, yet each has
    // its own position, so the range may split them.
    for (std::size_t k = 0; k < width; ++k) {
      ++position;
      if (position >= first && position <= last) out += s[i + k];
    }
    i += width - 1;
  }
  return Cut(std::move(out));
}

std::string Pad(std::string_view s, char c, int width) {
  std::string out = Cut(s);
  const int target = std::min(width, static_cast<int>(kShortStringMax));
  if (static_cast<int>(out.size()) < target) out.append(static_cast<std::size_t>(target) - out.size(), c);
  return out;
}

std::string PadToVisibleWidth(std::string_view s, int width) {
  // Adds back the bytes that codes occupy: "^Bab" to width 5 gives 5 + 4 - 2 = 7 bytes, five of
  // them visible.
  const long target = static_cast<long>(width) + static_cast<long>(s.size()) - VisibleLength(s);
  return Pad(s, PadChar(), static_cast<int>(std::clamp(target, -1L, static_cast<long>(kShortStringMax))));
}

std::string FitToWidth(std::string_view s, int width) {
  if (VisibleLength(s) > width) return VisibleCopy(s, 1, width);
  return PadToVisibleWidth(s, width);
}

std::string CenterInWidth(std::string_view s, int width) {
  const int visible = VisibleLength(s);
  if (visible > width) return VisibleCopy(s, 1, width);
  // The width check above keeps this from going negative. Width 10 with 3 visible characters gives
  // 3 in front and leaves 4 for the right.
  const int lead = std::min((width - visible) / 2, static_cast<int>(kShortStringMax));
  std::string out(static_cast<std::size_t>(lead), PadChar());
  out += s;
  return PadToVisibleWidth(Cut(std::move(out)), width);
}

std::string ExpandTabs(std::string_view s, int tabWidth) {
  // Keeps the remainder below from dividing by zero.
  tabWidth = std::max(tabWidth, 1);
  std::string out;
  for (const char c : s) {
    if (out.size() >= kShortStringMax) break;
    if (c != '\t') {
      out += c;
      continue;
    }
    const int p = static_cast<int>(out.size()) + 1;
    // With tabWidth 8 and 3 bytes already out, p is 4 and 5 spaces follow; exactly on a stop, a
    // full 8 are added. Columns are counted in bytes, caret codes included.
    const int spaces = std::min(tabWidth - (p - 1) % tabWidth, kMaxTabSpaces);
    out.append(static_cast<std::size_t>(spaces), ' ');
  }
  return Cut(std::move(out));
}

}  // namespace mero
