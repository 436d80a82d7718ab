// Matcher cases of the longest answer and expression (255 characters each).
#include "match_goal.h"

#include "engine/free_response_matcher.h"
#include "exercise/text_helpers.h"

namespace mero::goals {
namespace {

// The sentence has 114 characters, so three copies (342) are joined before the cut to 255. The
// third copy breaks off after its first 27 characters.
std::string Answer() {
  const std::string sentence =
      "THE SUN WARMS THE SEA, THE WATER RISES AS VAPOUR, COOLS INTO CLOUDS AND FALLS AGAIN AS RAIN "
      "OR SNOW ON THE HILLS, ";
  // Whole copies are added first because substr can shorten the string but not lengthen it.
  std::string answer;
  while (answer.size() < 255) answer += sentence;
  return answer.substr(0, 255);
}

// Words joined by sep until the expression has 255 characters.
MatchCase Joined(const std::string& what, const std::vector<std::string>& pool, char sep) {
  // The pool must not be empty, because the index is taken modulo its size.
  MatchCase c;
  c.what = what;
  c.answer = Answer();
  for (std::size_t i = 0;; ++i) {
    const std::string& w = pool[i % pool.size()];
    const std::size_t extra = (c.expression.empty() ? 0 : 1) + w.size();
    // This is the way out of the loop. The length is checked before the word is added, so the
    // expression cannot pass 255.
    if (c.expression.size() + extra > 255) break;
    if (!c.expression.empty()) c.expression += sep;
    c.expression += w;
    c.words.push_back(w);
  }
  // Filled up to 255 with one more word that fits.
  const std::size_t left = 255 - c.expression.size();
  // With the absent pool the loop stops at 251 characters, since |GEYSER would make 258. That
  // leaves 4, filled by the separator and GLA. With one character left there is no room for a
  // separator and a letter, so nothing is added.
  if (left > 1) {
    const std::string last = std::string("GLACIERSANDICEFIELDS").substr(0, left - 1);
    c.expression += sep + last;
    c.words.push_back(last);
  }
  return c;
}

}  // namespace

std::vector<MatchCase> MatchCases() {
  const std::vector<std::string> absent = {"GLACIER", "AQUIFER", "ESTUARY", "MONSOON", "TUNDRA",
                                           "GEYSER", "LAGOON", "DELTA", "FJORD", "OASIS"};
  const std::vector<std::string> present = {"SUN", "SEA", "WATER", "VAPOUR", "CLOUDS",
                                            "RAIN", "SNOW", "HILLS", "COOLS", "FALLS"};
  return {Joined("words joined by |, none in the answer", absent, '|'),
          Joined("words joined by &, all in the answer", present, '&')};
}

TPair MeasureMatch(const MatchCase& c, int rounds) {
  SetExactCapitals(false);  // as during a lesson
  const int calls = 2000;
  // The results go to volatile variables so that the compiler cannot drop the calls being timed.
  volatile bool sink = false;
  volatile std::size_t found = 0;
  return MeasurePair(
      rounds,
      [&] { return SecondsPerCall(calls, [&] { sink = MatchExpression(c.answer, c.expression); }); },
      [&] {
        // One reference call searches for all the words, to stand against one MatchExpression of
        // the whole expression. A word not found adds npos to n, which just wraps round, as the
        // sum serves no other purpose.
        return SecondsPerCall(calls, [&] {
          std::size_t n = 0;
          for (const std::string& w : c.words) n += c.answer.find(w);
          found = n;
        });
      });
}

}  // namespace mero::goals
