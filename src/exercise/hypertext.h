// The hypertext dictionary: phrases from the .HL lists of an exercise and the
// line of exercise text to compose when the student asks about one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mero {

class TTextBuffer;

// An empty dictionary (start of a run; tests call it to start clean).
void InitHypertext();
// Frees every entry (shutdown).
void DoneHypertext();

// phrase in capitals; an empty target becomes ":" + that phrase as written;
// the phrase is then normalised (non-word bytes to single spaces, trimmed).
// Longer phrases come first, and among equal lengths the newest. Adding a
// phrase again with the same target only makes that entry the newest.
void AddHypertext(std::string_view phrase, std::string_view target);

// Adds every line of the label: the phrase before the first '|', the target
// from that bar on (empty when the line has none). A missing label adds nothing.
void LoadHypertext(const std::string& label);

// While set, observer hears the name of every list LoadHypertext finds.
void SetHypertextLoadObserver(std::function<void(const std::string& label)> observer);

// Target of the longest (then newest) phrase spelled by the words around pos,
// one of which is the word at or before pos; "" when none matches.
std::string HypertextAt(const TTextBuffer& buffer, std::uint32_t pos);

// Where the next phrase of the dictionary stands in the text: the first and
// one-past-the-last offsets of the words that spell it. It begins at the
// first word at or after pos (a word pos is inside does not count) that
// begins a phrase ending after `after`; of the phrases beginning there, the
// one with most words. Stepping from one span to the next (pos just after
// its start, `after` its end) meets every word whose HypertextAt is a target.
struct THypertextSpan {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
};
std::optional<THypertextSpan> NextHypertextPhrase(const TTextBuffer& buffer, std::uint32_t pos,
                                                  std::uint32_t after = 0);

// HypertextAt a buffer holding just the phrase (in capitals), at position 0.
std::string HypertextOf(std::string_view phrase);

// Number of entries, and a test dump: one "PHRASE -> target" line per entry
// in search order.
int HypertextCount();
std::string DumpHypertext();

}  // namespace mero
