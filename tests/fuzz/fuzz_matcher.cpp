// Fuzz target of the free-response matcher: the first input line is a
// .CHOICES expression, the rest the student's answer; both the expression
// matcher and the bare wildcard match run on them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/free_response_matcher.h"
#include "exercise/text_helpers.h"

using namespace mero;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  SetExactCapitals((data[0] & 1) != 0);
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t cut = rest.find('\n');
  std::string_view expression = rest.substr(0, cut);
  std::string_view answer = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  // Exercise lines and answers are both cut at 255 characters.
  expression = expression.substr(0, 255);
  answer = answer.substr(0, 255);
  MatchExpression(answer, expression);
  MatchPattern(answer, expression);
  MatchPattern(expression, answer);
  ResetTextSwitches();
  return 0;
}
