// The matcher against an oracle that follows the pattern rules one rewrite
// after another (**, ^0=, ^0+, ^0, *, ?, ^ before ?, ^ before *) and the
// expression rules one token at a time with strings: random patterns,
// expressions and answers give the same results.
#include "engine/free_response_matcher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "exercise/text_helpers.h"
#include "test_random.h"

namespace mero {
namespace {

// --- the oracle -------------------------------------------------------------

enum : int { kEnd = 0, kStart = 1, kStar = 2, kAny = 3, kDigit = 4, kRun = 5, kLit = 256 };

// Literals start at 256, clear of the codes 0 to 5, so a byte 3 in a pattern is not taken for
// kAny. Without the cast, a signed char above 127 would turn negative and fall below 256.
int Lit(char c) { return kLit + static_cast<unsigned char>(c); }

// Goes from left to right without overlaps and does not look again at what it has put in; a later
// rewrite needs a call of its own.
void ReplaceAll(std::vector<int>& codes, const std::vector<int>& from, const std::vector<int>& to) {
  std::vector<int> out;
  std::size_t k = 0;
  while (k < codes.size()) {
    bool hit = k + from.size() <= codes.size();
    for (std::size_t m = 0; hit && m < from.size(); ++m) hit = codes[k + m] == from[m];
    if (!hit) {
      out.push_back(codes[k++]);
      continue;
    }
    out.insert(out.end(), to.begin(), to.end());
    k += from.size();
  }
  codes = out;
}

bool OraclePattern(const std::string& text, const std::string& pattern) {
  std::vector<int> p;
  for (char c : pattern) {
    // Runs of stars shrink before any caret is looked at, so "^**" becomes "^*" and ends up as one
    // literal star.
    if (c == '*' && !p.empty() && p.back() == Lit('*')) continue;
    p.push_back(Lit(c));
  }
  const int caret = Lit('^');
  // The three-character forms go first; rewriting ^0 earlier would take the start of ^0= and ^0+
  // and leave the sign as a literal.
  ReplaceAll(p, {caret, Lit('0'), Lit('=')}, {kRun});
  ReplaceAll(p, {caret, Lit('0'), Lit('+')}, {kDigit, kRun});
  ReplaceAll(p, {caret, Lit('0')}, {kDigit});
  ReplaceAll(p, {Lit('*')}, {kStar});
  ReplaceAll(p, {Lit('?')}, {kAny});
  ReplaceAll(p, {caret, kAny}, {Lit('?')});
  ReplaceAll(p, {caret, kStar}, {Lit('*')});
  // The two end marks bound the scan: kStart stops the way back to a star, and kEnd gives a star
  // at the end of the pattern something to look at.
  p.insert(p.begin(), kStart);
  p.push_back(kEnd);
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  std::size_t j = 1;
  const std::size_t n = text.size();
  for (;;) {
    const int c = p[j];
    // A star skips ahead to the first character that can start the next element. Before kAny or
    // kEnd no literal is ever equal, so it runs to the end of the text; that is why "*?" matches
    // nothing.
    if (c == kStar) {
      ++j;
      if (p[j] == kDigit || p[j] == kRun) {
        while (i < n && !digit(text[i])) ++i;
      } else {
        while (i < n && Lit(text[i]) != p[j]) ++i;
      }
      continue;
    }
    if (c == kStart) return false;
    bool advanced = false;
    if (c == kEnd) {
      if (i == n) return true;
    } else if (i == n) {
      // The text has run out with pattern left over. This comes before the kRun case, so "A^0="
      // does not match "A" although a run may otherwise be empty.
      return false;
    } else if (c == kAny) {
      advanced = true;
    } else if (c == kDigit) {
      advanced = digit(text[i]);
    } else if (c == kRun) {
      ++j;
      while (i < n && digit(text[i])) ++i;
      continue;
    } else {
      advanced = Lit(text[i]) == c;
    }
    // On a mismatch only j goes back, to the nearest star, and i stays. With "*ABAC" and "ABABAC"
    // the C fails at the second B, the search goes on from there, and the match starting at the
    // second A is missed.
    if (advanced) {
      ++i;
      ++j;
      continue;
    }
    while (p[j] != kStar && p[j] != kStart) --j;
  }
}

// Tokens of the expression with the operators as codes 6 to 11.
class OracleExpression {
 public:
  OracleExpression(std::string answer, const std::string& expression) : answer_(std::move(answer)) {
    for (std::size_t k = 0; k < expression.size(); ++k) {
      const int op = OpOf(expression[k]);
      // A caret before an operator is dropped and the operator becomes text: "5^&6" is the single
      // word "5&6". Other carets stay for OraclePattern.
      if (op == 0 && expression[k] == '^' && k + 1 < expression.size() && OpOf(expression[k + 1]) != 0) {
        units_.push_back({0, expression[++k]});
        continue;
      }
      units_.push_back({op, expression[k]});
    }
  }
  bool Evaluate() {
    // Each parsing method expects its first token to be loaded and leaves the one after it loaded.
    // Tokens left when Or returns are ignored, so "DOG)CAT" is just DOG.
    Next();
    return Or();
  }

 private:
  struct Unit {
    int op;
    char c;
  };
  static int OpOf(char c) {
    switch (c) {
      case '&': return 6;
      case '|': return 7;
      case '(': return 8;
      case ')': return 9;
      case '"': return 10;
      case '~': return 11;
      default: return 0;
    }
  }
  void Next() {
    // At the end of the expression this leaves op 0 with empty text, the same as an empty word.
    op_ = 0;
    text_.clear();
    if (at_ >= units_.size()) return;
    if (units_[at_].op != 0) {
      op_ = units_[at_++].op;
      return;
    }
    while (at_ < units_.size() && units_[at_].op == 0) text_ += units_[at_++].c;
  }
  // An operator found where a word is expected is matched as the byte of its code, for example
  // byte 7 for a misplaced "|".
  std::string Text() const { return op_ == 0 ? text_ : std::string(1, static_cast<char>(op_)); }
  bool Or() {
    bool v = And();
    while (op_ == 7) {
      Next();
      // And() stands on the left so that it runs even when v is already true; otherwise its tokens
      // would stay unread. The loop in And() does the same with Factor().
      v = And() || v;
    }
    return v;
  }
  bool And() {
    bool v = Factor();
    while (op_ == 6) {
      Next();
      v = Factor() && v;
    }
    return v;
  }
  bool Factor() {
    if (op_ == 11) {
      Next();
      return !Factor();
    }
    if (op_ == 8) {
      Next();
      const bool v = Or();
      // A missing closing parenthesis is accepted, like a missing closing quote below.
      if (op_ == 9) Next();
      return v;
    }
    if (op_ == 10) {
      Next();
      if (op_ == 10) {
        Next();
        return answer_.empty();
      }
      const bool v = OraclePattern(answer_, Text());
      Next();
      if (op_ == 10) Next();
      return v;
    }
    // The stars let the word occur anywhere in the answer. An empty word gives "**", which shrinks
    // to one star and matches everything, while a word ending in a caret turns the closing star
    // into a literal one.
    const bool v = OraclePattern(answer_, "*" + Text() + "*");
    Next();
    return v;
  }

  std::string answer_;
  std::vector<Unit> units_;
  std::size_t at_ = 0;
  int op_ = 0;
  std::string text_;
};

// --- random cases -----------------------------------------------------------

using Random = testing::TestRandom;

TEST(MatcherOracle, PatternsMatchAsTheRewritesOneAfterAnotherDo) {
  Random r(1);
  for (int round = 0; round < 60000; ++round) {
    // The alphabet is small and mostly pattern characters, so rewrites meet often and the text can
    // hold the same characters as literals.
    const std::string pattern = r.Of("AB01^*?=+", 9);
    const std::string text = r.Of("AB01*?^=", 8);
    ASSERT_EQ(MatchPattern(text, pattern), OraclePattern(text, pattern))
        << "text '" << text << "' pattern '" << pattern << "'";
  }
}

TEST(MatcherOracle, ExpressionsMatchAsTheTokensOneAtATimeDo) {
  // The oracle compares bytes and does not change capitals, so the matcher is set to do the same
  // here.
  SetExactCapitals(true);
  Random r(2);
  for (int round = 0; round < 30000; ++round) {
    const std::string expression = r.Of("AB0 ^*?|&~()\"", 12);
    const std::string answer = r.Of("AB0 *", 6);
    ASSERT_EQ(MatchExpression(answer, expression), OracleExpression(answer, expression).Evaluate())
        << "answer '" << answer << "' expression '" << expression << "'";
  }
  ResetTextSwitches();
}

TEST(MatcherOracle, TheLongestAnswersAndExpressions) {
  // 255 characters each, and longer ones cut to 255.
  SetExactCapitals(false);
  Random r(3);
  for (int round = 0; round < 300; ++round) {
    const std::string expression = r.Of("ab0 ^*?|&~\"", 300);
    const std::string answer = r.Of("AB0 ", 300);
    // The oracle knows neither the capitals rule nor the length limit, so both are applied to its
    // input beforehand.
    const std::string cutE = UpperCase(expression).substr(0, 255);
    const std::string cutA = UpperCase(answer).substr(0, 255);
    ASSERT_EQ(MatchExpression(answer, expression), OracleExpression(cutA, cutE).Evaluate()) << round;
  }
  ResetTextSwitches();
}

}  // namespace
}  // namespace mero
