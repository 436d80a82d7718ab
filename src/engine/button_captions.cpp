// Button captions as both front ends read them.
#include "engine/button_captions.h"

namespace mero {

std::string PlainTitle(const std::string& title) {
  std::string plain;
  for (char c : title)
    if (c != '~') plain += c;
  return plain;
}

// A tilde anywhere counts as a mark, so "A~" comes back unchanged although HotKeyOf finds no key
// in it.
std::string EnsureHotKey(const std::string& title) {
  if (title.empty() || title.find('~') != std::string::npos) return title;
  // The title is not empty here, so substr(1) is in range even for one character: "X" becomes
  // "~X~".
  return "~" + title.substr(0, 1) + "~" + title.substr(1);
}

char HotKeyOf(const std::string& title) {
  const std::size_t tilde = title.find('~');
  // A tilde in last place has no character after it, so "Yes~" gives 0 as well.
  if (tilde == std::string::npos || tilde + 1 >= title.size()) return 0;
  const char c = title[tilde + 1];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::vector<std::string> SplitBarList(const std::string& list) {
  std::vector<std::string> items;
  if (list.empty()) return items;
  std::size_t from = 0;
  while (true) {
    const std::size_t bar = list.find('|', from);
    // After a closing bar, from equals the list's length, which substr still accepts: "a|" gives
    // "a" and "".
    items.push_back(list.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  return items;
}

std::string CaptionKey(const std::string& title) {
  const std::string plain = PlainTitle(title);
  // A caption composed from a variable such as C ("Correct.|/") ends in a line break.
  const std::size_t first = plain.find_first_not_of(" \t\r\n");
  // A blank caption gets the empty key, which AnswerLineForButton refuses as a name and replaces
  // by the number.
  if (first == std::string::npos) return {};
  std::string key = plain.substr(first, plain.find_last_not_of(" \t\r\n") - first + 1);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

std::string AnswerLineForButton(const std::vector<std::string>& titles, int k) {
  if (k < 1 || k > static_cast<int>(titles.size())) return {};
  auto firstWith = [&](const std::string& key) {
    for (std::size_t i = 0; i < titles.size(); ++i) {
      if (CaptionKey(titles[i]) == key) return static_cast<int>(i) + 1;
    }
    return 0;
  };
  const std::string caption = CaptionKey(titles[static_cast<std::size_t>(k - 1)]);
  // For "Yes", "No", "~Y~es", button 1 gives "Yes". Button 3 has the key YES, first found at 1, so
  // it falls through to "3".
  if (!caption.empty() && firstWith(caption) == k) return PlainTitle(titles[static_cast<std::size_t>(k - 1)]);
  const std::string number = std::to_string(k);
  // With two buttons both captioned "2", the second gets "", since a typed 2 would name the first.
  return firstWith(number) == 0 ? number : std::string();
}

}  // namespace mero
