// Button captions as both front ends read them: the text without its tildes,
// the hot key a caption has or is given (its first character), and bar lists
// of captions split into items.
#pragma once

#include <string>
#include <vector>

namespace mero {

// "~Y~es" -> "Yes".
std::string PlainTitle(const std::string& title);
// The caption with a hot key: unchanged when it has a '~', else its first
// character marked ("Hint" -> "~H~int"); empty stays empty.
std::string EnsureHotKey(const std::string& title);
// The upper-cased character after the first '~'; 0 when there is none.
char HotKeyOf(const std::string& title);
// The items of a bar list, empty items kept; the empty list gives none.
std::vector<std::string> SplitBarList(const std::string& list);

// The caption compared as a typed answer names a button: without its
// tildes, spaces and tabs trimmed, in capitals.
std::string CaptionKey(const std::string& title);

// The line that presses button k (1-based) of titles in the console's answer
// syntax: its caption when no earlier button has the same one, otherwise
// its number when no caption reads as that number, otherwise "" (a recorded
// answer then cannot name the button).
std::string AnswerLineForButton(const std::vector<std::string>& titles, int k);

}  // namespace mero
