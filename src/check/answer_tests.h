// Answer tests written in a lesson's comment lines, which never reach the
// compiled file:
//   *TEST :LABEL: ANSWER => TAG
// judge ANSWER against the question's .CHOICES exactly as a run does and
// expect the response TAG (NONE: no response matches; HINT and GIVEUP, or
// GIVE UP: the answer acts as those buttons). TAG may be written as its tag
// label (:Q2.DOG! names DOG). An answer with spaces at either end is written
// between double quotes.
#pragma once

#include <string>
#include <string_view>

#include "check/check_context.h"

namespace mero {

struct TAnswerTest {
  std::string label;     // capitals, with its colon
  std::string answer;    // as the student types it
  std::string expected;  // a tag name in capitals, NONE, HINT or GIVEUP
};

// True for a comment line that is an answer test (it starts with "*TEST").
bool IsAnswerTestLine(std::string_view comment);
// Parses an answer-test line; false with a message when it is malformed.
bool ParseAnswerTest(std::string_view comment, TAnswerTest& test, std::string& error);

// What a run makes of the answer: a tag name, NONE, HINT or GIVEUP; or an
// error text (starting with "cannot") when the question cannot be judged.
std::string JudgeAnswer(const TAnswerTest& test);

// Every answer test of the checked files; a failing one is an error at its line.
void RunAnswerTests(TCheckContext& ctx);

}  // namespace mero
