// Free-response matching: expressions of words and quoted phrases joined by
// or (|), and (&), not (~) and groups, each a wildcard pattern.
#pragma once

#include <string>
#include <string_view>

namespace mero {

// What is recorded for a free-response answer: the matched .CHOICES line as
// name(expression), or the student's own text when nothing matched.
const std::string& FreeAnswerEcho();
void SetFreeAnswerEcho(std::string_view echo);

// Matches answer against the .CHOICES lines of the current question in order
// and returns the first response whose expression matches, 0 for none. Before
// each try the echo is set to that line's name(expression).
int FreeResponseMatch(const std::string& answer);

// One expression against an answer. Spaces belong to the words; a bare word
// may occur anywhere in the answer, a quoted phrase must match all of it.
// Compared in capitals unless the exact-capitals switch is on.
bool MatchExpression(std::string_view answer, std::string_view expression);

// Wildcard match of the whole text: * any run, ? one character, ^0 one digit,
// ^0+ one or more digits, ^0= any digits; ^* and ^? are literal. The search
// after a star only moves forward through the text.
bool MatchPattern(std::string_view text, std::string_view pattern);

}  // namespace mero
