// NormaliseLabel: turns an author's branch text (Q5, :Q<NEXT>, 7, NONE,
// LOOP) into a label, and ResolveBranch, which also hands out set questions.
#pragma once

#include <string>

namespace mero {

// Drops a leading colon, composes the text (variables in angle brackets are
// replaced), puts "Q" before a leading digit and ":" in front; ":NONE"
// becomes empty and ":LOOP" the current label.
std::string NormaliseLabel(const std::string& text);

// A set expression is read into the question set and becomes ":QSET";
// ":QSET" with an active set hands out the set's next label; the result is
// normalised.
std::string ResolveBranch(const std::string& text);

}  // namespace mero
