// Typed console answers turned into buttons, ticked entries and picker items.
#include "console/console_answers.h"

#include <algorithm>
#include <cctype>

namespace mero {

namespace {

// Only a to z change; other bytes stay as they are, so they must match exactly.
std::string Upper(const std::string& s) {
  std::string r = s;
  for (char& c : r) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return r;
}

std::string TrimSpaces(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// The whole line as a positive decimal number; 0 when it is not one.
int WholeNumber(const std::string& s) {
  // At most four characters are read, so n stays at or below 9999 and cannot overflow: "0012"
  // gives 12, "00012" gives 0.
  if (s.empty() || s.size() > 4) return 0;
  int n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// A caption that is a whole number, such as "7" or "-3".
bool NumberCaption(const std::string& title) {
  const std::string text = TrimSpaces(PlainTitle(title));
  const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  // A lone "-" has size 1 with digits at 1 and is refused here, as is an empty title.
  if (text.size() <= digits) return false;
  return text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// Gives the 1-based position, or 0 for no match; of titles with equal keys the first wins.
int CaptionIndex(const std::string& word, const std::vector<std::string>& titles) {
  const std::string w = Upper(word);
  for (std::size_t i = 0; i < titles.size(); ++i) {
    if (CaptionKey(titles[i]) == w) return static_cast<int>(i) + 1;
  }
  return 0;
}

int TickableCount(const std::vector<std::string>& entries) {
  return std::min<int>(static_cast<int>(entries.size()), kMaxTickedEntries);
}

// Every caption is its own position: "1", "2", ...
bool CaptionsArePositions(const std::vector<std::string>& titles) {
  for (std::size_t i = 0; i < titles.size(); ++i) {
    if (TrimSpaces(PlainTitle(titles[i])) != std::to_string(i + 1)) return false;
  }
  return true;
}

}  // namespace

std::string CheckBoxPrompt(const std::string& caption, const std::vector<std::string>& entries) {
  const std::string head = PlainTitle(caption);
  if (CaptionsArePositions(entries)) {
    return head + " (numbers 1 to " + std::to_string(TickableCount(entries)) +
           ", such as 1,3; an empty line for none):";
  }
  std::string row = head + " (numbers or captions, such as 1,3; an empty line for none):";
  // The same limit as in TickedForAnswer, so an entry past the sixteenth is neither offered nor
  // accepted.
  for (int i = 0; i < TickableCount(entries); ++i) {
    row += "  [" + std::to_string(i + 1) + "] " + PlainTitle(entries[static_cast<std::size_t>(i)]);
  }
  return row;
}

// Makes the same test as CheckBoxPrompt, so the refusal asks for the kind of answer the prompt
// offered.
std::string CheckBoxRefusal(const std::vector<std::string>& entries) {
  if (CaptionsArePositions(entries)) {
    return "Please give numbers from 1 to " + std::to_string(TickableCount(entries)) +
           ", separated by commas or spaces.";
  }
  return "Please give the numbers or captions of the choices, separated by commas or spaces.";
}

bool NumberButtons(const std::vector<std::string>& buttons) {
  // all_of is true for an empty list, hence the separate test for no buttons.
  return !buttons.empty() && std::all_of(buttons.begin(), buttons.end(), NumberCaption);
}

bool ButtonsShownByCaption(const std::vector<std::string>& buttons) {
  return NumberButtons(buttons) && !CaptionsArePositions(buttons);
}

char CaptionHotKey(const std::string& title) { return HotKeyOf(EnsureHotKey(title)); }

int ButtonForAnswer(const std::string& line, const std::vector<std::string>& buttons,
                    int defaultIndex, const TChoiceSet& tried) {
  const int count = static_cast<int>(buttons.size());
  auto pressable = [&](int k) {
    // Numbers above kMaxTriedButton are never looked up in tried, so those buttons stay pressable.
    return (k >= 1 && k <= kMaxTriedButton && tried.test(static_cast<std::size_t>(k))) ? -1 : k;
  };
  const std::string text = TrimSpaces(line);
  if (text.empty()) {
    if (count == 0) return 0;
    // A default outside 1 to count falls back to button 1. A tried default gives -1; no other
    // button is pressed in its place.
    return pressable(defaultIndex >= 1 && defaultIndex <= count ? defaultIndex : 1);
  }
  // Captions go before positions: with buttons 2 to 6, the line "3" presses button 2.
  if (const int k = CaptionIndex(text, buttons); k > 0) return pressable(k);
  // The buttons of a number question are pressed by their numbers only: the
  // position 1 of the buttons 2 to 6 would answer 2.
  if (NumberButtons(buttons)) return 0;
  // A number out of range is not refused yet: a single digit can still match a hot key below.
  if (const int n = WholeNumber(text); n >= 1 && n <= count) return pressable(n);
  if (text.size() == 1) {
    const char key = Upper(text)[0];
    for (int k = 1; k <= count; ++k) {
      if (CaptionHotKey(buttons[static_cast<std::size_t>(k - 1)]) == key) return pressable(k);
    }
  }
  return 0;
}

int ButtonForCaption(const std::string& line, const std::vector<std::string>& buttons) {
  const std::string text = TrimSpaces(line);
  // Positions are not tried, so a free-text answer "2" presses a button only if that is its
  // caption.
  return text.empty() ? 0 : CaptionIndex(text, buttons);
}

bool TickedForAnswer(const std::string& line, const std::vector<std::string>& entries,
                     std::vector<int>& ticked) {
  ticked.clear();
  std::string word;
  std::vector<std::string> words;
  // The added space ends the last word; the empty test lets "1, 3" give just two words.
  for (char c : line + ' ') {
    if (c == ',' || c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  const int count = TickableCount(entries);
  // One flag per entry drops repeats and restores entry order: "3,1,3" ticks 1 and 3.
  std::vector<bool> on(static_cast<std::size_t>(count), false);
  for (const std::string& w : words) {
    int k = CaptionIndex(w, entries);
    if (k == 0) k = WholeNumber(w);
    // One bad word refuses the whole line, with ticked left empty. A line without words passes and
    // ticks nothing.
    if (k < 1 || k > count) return false;
    on[static_cast<std::size_t>(k - 1)] = true;
  }
  for (int k = 1; k <= count; ++k) {
    if (on[static_cast<std::size_t>(k - 1)]) ticked.push_back(k);
  }
  return true;
}

int PickerItemForAnswer(const std::string& line, const TListPicker& picker) {
  const std::string text = TrimSpaces(line);
  if (text.empty()) return 0;
  // Unlike for buttons, the position goes before the text: "3" picks the third item even if
  // another item shows "3".
  if (const int n = WholeNumber(text); n >= 1 && n <= picker.Count()) return n;
  const std::string wanted = Upper(text);
  for (int i = 0; i < picker.Count(); ++i) {
    if (Upper(TListPicker::DisplayText(picker.items[static_cast<std::size_t>(i)])) == wanted) return i + 1;
  }
  return -1;
}

}  // namespace mero
