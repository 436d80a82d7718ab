// Free-response matching: the expression reader over or/and/not/groups/quotes
// and the forward-only wildcard matcher its words and phrases use.
#include "engine/free_response_matcher.h"

#include <cstdint>
#include <vector>

#include "engine/question_context.h"
#include "exercise/label_store.h"
#include "exercise/text_helpers.h"

namespace mero {

namespace {

std::string gFreeAnswerEcho;

// --- Wildcard patterns ------------------------------------------------------

// Pattern codes; a literal byte b is held as kLiteral + b, so no byte of the
// text or the pattern can be mistaken for a code.
enum PatternCode : int {
  kEndMark = 0,
  kStartMark = 1,
  kStar = 2,
  kAnyChar = 3,
  kOneDigit = 4,
  kDigitRun = 5,
  kLiteral = 256,
};

int Lit(char c) { return kLiteral + static_cast<unsigned char>(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Replaces every occurrence of from, left to right, by to.
void ReplaceAll(std::vector<int>& codes, const std::vector<int>& from, const std::vector<int>& to) {
  std::vector<int> out;
  out.reserve(codes.size());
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
  codes = std::move(out);
}

// The pattern as codes between the start and the end marker.
std::vector<int> CompilePattern(std::string_view pattern) {
  std::vector<int> codes;
  codes.reserve(pattern.size() + 2);
  for (const char c : pattern) {
    if (c == '*' && !codes.empty() && codes.back() == Lit('*')) continue;  // ** is *
    codes.push_back(Lit(c));
  }
  const int caret = Lit('^');
  ReplaceAll(codes, {caret, Lit('0'), Lit('=')}, {kDigitRun});
  ReplaceAll(codes, {caret, Lit('0'), Lit('+')}, {kOneDigit, kDigitRun});
  ReplaceAll(codes, {caret, Lit('0')}, {kOneDigit});
  ReplaceAll(codes, {Lit('*')}, {kStar});
  ReplaceAll(codes, {Lit('?')}, {kAnyChar});
  ReplaceAll(codes, {caret, kAnyChar}, {Lit('?')});
  ReplaceAll(codes, {caret, kStar}, {Lit('*')});
  codes.insert(codes.begin(), kStartMark);
  codes.push_back(kEndMark);
  return codes;
}

// --- Expressions ------------------------------------------------------------

enum class Op : std::uint8_t { None, And = 6, Or = 7, Open = 8, Close = 9, Quote = 10, Not = 11 };

Op OperatorOf(char c) {
  switch (c) {
    case '|': return Op::Or;
    case '&': return Op::And;
    case '(': return Op::Open;
    case ')': return Op::Close;
    case '~': return Op::Not;
    case '"': return Op::Quote;
    default: return Op::None;
  }
}

char CharOf(Op op) {
  switch (op) {
    case Op::Or: return '|';
    case Op::And: return '&';
    case Op::Open: return '(';
    case Op::Close: return ')';
    case Op::Not: return '~';
    case Op::Quote: return '"';
    default: return '\0';
  }
}

// One character of the expression after operators became codes.
struct Unit {
  Op op = Op::None;
  char c = '\0';
};

// A token: one operator code, or the text up to the next code (empty at the
// end of the expression).
struct Token {
  Op op = Op::None;
  std::string text;
};

class ExpressionReader {
 public:
  ExpressionReader(std::string_view answer, std::string_view expression) : answer_(answer) {
    for (const char c : expression) units_.push_back(Unit{OperatorOf(c), c});
    UnescapeOperators();
  }

  bool Evaluate() {
    Next();
    return OrExpression();
  }

 private:
  // A caret before an operator code leaves the operator's literal character.
  void UnescapeOperators() {
    std::vector<Unit> out;
    out.reserve(units_.size());
    for (std::size_t k = 0; k < units_.size(); ++k) {
      const bool escape = units_[k].op == Op::None && units_[k].c == '^' && k + 1 < units_.size() &&
                          units_[k + 1].op != Op::None;
      if (!escape) {
        out.push_back(units_[k]);
        continue;
      }
      out.push_back(Unit{Op::None, CharOf(units_[k + 1].op)});
      ++k;
    }
    units_ = std::move(out);
  }

  void Next() {
    token_ = Token{};
    if (at_ >= units_.size()) return;
    if (units_[at_].op != Op::None) {
      token_.op = units_[at_++].op;
      return;
    }
    while (at_ < units_.size() && units_[at_].op == Op::None) token_.text += units_[at_++].c;
  }

  // The token read as a word: an operator code stands for its code byte.
  std::string TokenText() const {
    if (token_.op == Op::None) return token_.text;
    return std::string(1, static_cast<char>(token_.op));
  }

  bool OrExpression() {
    bool value = AndExpression();
    while (token_.op == Op::Or) {
      Next();
      value = AndExpression() || value;
    }
    return value;
  }

  bool AndExpression() {
    bool value = Factor();
    while (token_.op == Op::And) {
      Next();
      value = Factor() && value;
    }
    return value;
  }

  bool Factor() {
    switch (token_.op) {
      case Op::Not:
        Next();
        return !Factor();
      case Op::Open: {
        Next();
        const bool value = OrExpression();
        if (token_.op == Op::Close) Next();
        return value;
      }
      case Op::Quote:
        return Phrase();
      default: {
        const bool value = MatchPattern(answer_, "*" + TokenText() + "*");
        Next();
        return value;
      }
    }
  }

  // After an opening quote: the phrase must match the whole answer. A quote
  // right after the opening one is the empty phrase and closes it.
  bool Phrase() {
    Next();
    if (token_.op == Op::Quote) {
      Next();
      return answer_.empty();
    }
    const bool value = MatchPattern(answer_, TokenText());
    Next();
    if (token_.op == Op::Quote) Next();
    return value;
  }

  std::string_view answer_;
  std::vector<Unit> units_;
  std::size_t at_ = 0;
  Token token_;
};

std::string_view Short(std::string_view s) { return s.substr(0, kShortStringMax); }

}  // namespace

const std::string& FreeAnswerEcho() { return gFreeAnswerEcho; }

void SetFreeAnswerEcho(std::string_view echo) { gFreeAnswerEcho = std::string(Short(echo)); }

bool MatchPattern(std::string_view text, std::string_view pattern) {
  const std::vector<int> p = CompilePattern(pattern);
  const std::size_t n = text.size();
  std::size_t i = 0;  // i == n is the text's end marker
  std::size_t j = 1;
  for (;;) {
    const int c = p[j];
    if (c == kStar) {
      ++j;
      if (p[j] == kOneDigit || p[j] == kDigitRun) {
        while (i < n && !IsDigit(text[i])) ++i;
      } else {
        while (i < n && Lit(text[i]) != p[j]) ++i;
      }
      continue;
    }
    if (c == kStartMark) return false;
    bool advanced = false;
    if (c == kEndMark) {
      if (i == n) return true;
    } else if (i == n) {
      return false;
    } else if (c == kAnyChar) {
      advanced = true;
    } else if (c == kOneDigit) {
      advanced = IsDigit(text[i]);
    } else if (c == kDigitRun) {
      ++j;
      while (i < n && IsDigit(text[i])) ++i;
      continue;
    } else {
      advanced = Lit(text[i]) == c;
    }
    if (advanced) {
      ++i;
      ++j;
      continue;
    }
    // Back to the last star (whose search resumes here) or to the start.
    while (p[j] != kStar && p[j] != kStartMark) --j;
  }
}

bool MatchExpression(std::string_view answer, std::string_view expression) {
  answer = Short(answer);
  expression = Short(expression);
  if (ExactCapitals()) return ExpressionReader(answer, expression).Evaluate();
  const std::string upperAnswer = UpperCase(answer);
  const std::string upperExpression = UpperCase(expression);
  return ExpressionReader(upperAnswer, upperExpression).Evaluate();
}

int FreeResponseMatch(const std::string& answer) {
  const QuestionContext& q = CurrentQuestion();
  const std::string choicesLabel = q.currentLabel + ".CHOICES";
  for (int i = 1; i <= q.responseCount; ++i) {
    const std::string line = GetLabelLine(choicesLabel, i);
    const std::size_t assign = line.find(":=");
    const std::string name = line.substr(0, assign);
    const std::string expression = assign == std::string::npos ? std::string() : TrimLeft(line.substr(assign + 2));
    SetFreeAnswerEcho(name + "(" + expression + ")");
    if (MatchExpression(answer, expression)) return i;
  }
  return 0;
}

}  // namespace mero
