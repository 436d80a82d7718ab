// The matcher goal: MatchExpression of a 255-character answer against a
// 255-character expression, against std::string::find of each of the
// expression's words in the answer.
#pragma once

#include <string>
#include <vector>

#include "measure.h"

namespace mero::goals {

struct MatchCase {
  std::string what;
  std::string answer;
  std::string expression;
  std::vector<std::string> words;  // what the reference looks for
};

std::vector<MatchCase> MatchCases();
TPair MeasureMatch(const MatchCase& c, int rounds);

}  // namespace mero::goals
