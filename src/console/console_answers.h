// Reading a typed console answer: a button by number, caption or hot-key
// letter, check boxes by numbers or captions, a picker item by number.
#pragma once

#include <string>
#include <vector>

#include "engine/bridge.h"
#include "engine/button_captions.h"

namespace mero {

// Only the first 20 response buttons can be disabled as tried.
inline constexpr int kMaxTriedButton = 20;

// The upper-cased character after the first '~', or the first character when
// the title has no '~' (the hot key the desktop gives it); 0 for an empty title.
char CaptionHotKey(const std::string& title);

// The buttons are those of a number question: every caption is a number.
bool NumberButtons(const std::vector<std::string>& buttons);
// Number buttons whose numbers are not their positions (2 to 6): they are
// shown by their numbers alone, not as "1) 2".
bool ButtonsShownByCaption(const std::vector<std::string>& buttons);

// The button a typed line presses: 1-based; 0 when the line names none.
// An empty line presses defaultIndex (the first button when it is 0).
// Buttons in tried cannot be pressed (their number gives -1). Number buttons
// are pressed by their numbers, not by their positions.
int ButtonForAnswer(const std::string& line, const std::vector<std::string>& buttons,
                    int defaultIndex, const TChoiceSet& tried);

// The button a line names by its caption only (free-text answers); 0 for none.
int ButtonForCaption(const std::string& line, const std::vector<std::string>& buttons);

// The ticked entries (1-based, in entry order, at most the first 16) for a
// line of numbers or captions separated by commas or spaces; false when a
// word names no entry.
bool TickedForAnswer(const std::string& line, const std::vector<std::string>& entries,
                     std::vector<int>& ticked);

// The check boxes the console can tick: the first 16 entries.
inline constexpr int kMaxTickedEntries = 16;

// The line that asks a choose-all question: its caption and what a line may
// give (an empty line ticks none), then the entries as "[1] caption", unless
// each entry is only its own number, as the engine's numbered choices are.
std::string CheckBoxPrompt(const std::string& caption, const std::vector<std::string>& entries);
// What is said when a line names no entry.
std::string CheckBoxRefusal(const std::vector<std::string>& entries);

// A picker item number for a typed line: 1..count, 0 for an empty line,
// -1 for anything else. A line may also name an item by its shown text.
int PickerItemForAnswer(const std::string& line, const TListPicker& picker);

}  // namespace mero
