// The editors' search settings and the search.
#include "tui/editor_search.h"

#include "tui/keys.h"

namespace tui {

namespace {

bool IsWordByte(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

}  // namespace

EditorSearch& EditorSearchSettings() {
  static EditorSearch settings;
  return settings;
}

std::size_t FindText(std::string_view text, std::size_t from, std::string_view what, std::uint16_t options) {
  // An empty search text gives npos here, since the byte loop would otherwise accept it at the
  // first position tried.
  if (what.empty() || what.size() > text.size()) return std::string_view::npos;
  const bool exact = (options & efCaseSensitive) != 0;
  for (std::size_t at = from; at + what.size() <= text.size(); ++at) {
    bool match = true;
    for (std::size_t i = 0; i < what.size() && match; ++i) {
      const auto a = static_cast<unsigned char>(text[at + i]), b = static_cast<unsigned char>(what[i]);
      match = exact ? a == b : UpCase(a) == UpCase(b);
    }
    if (!match) continue;
    // A whole word has no word byte right before or after it; the edges of the text count as
    // boundaries. For "cat" in "concat cat" the match at 3 fails because of the 'n' before it, and
    // the one at 7 is returned. A rejected match moves on by one byte only, so overlapping places
    // are still tried.
    if (options & efWholeWordsOnly) {
      const bool before = at > 0 && IsWordByte(static_cast<unsigned char>(text[at - 1]));
      const std::size_t end = at + what.size();
      const bool after = end < text.size() && IsWordByte(static_cast<unsigned char>(text[end]));
      if (before || after) continue;
    }
    return at;
  }
  return std::string_view::npos;
}

}  // namespace tui
