// Free-response matching: the expression reader over or/and/not/groups/quotes
// and the forward-only wildcard matcher its words and phrases use, all on the
// stack (expressions and answers are short strings): nothing is allocated.
#include "engine/free_response_matcher.h"

#include <cstdint>
#include <cstring>

#include "engine/question_context.h"
#include "exercise/label_store.h"
#include "exercise/text_helpers.h"

namespace mero {

namespace {

std::string gFreeAnswerEcho;

constexpr std::size_t kMax = kShortStringMax;

// --- Wildcard patterns ------------------------------------------------------

// Pattern codes; a literal byte b is held as kLiteral + b, so no byte of the
// text or the pattern can be mistaken for a code.
enum PatternCode : std::uint16_t {
  kEndMark = 0,
  kStartMark = 1,
  kStar = 2,
  kAnyChar = 3,
  kOneDigit = 4,
  kDigitRun = 5,
  kLiteral = 256,
};

std::uint16_t Lit(char c) { return static_cast<std::uint16_t>(kLiteral + static_cast<unsigned char>(c)); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A compiled pattern between its start and end marker, on the stack: at most
// 255 characters (and a star on each side).
struct TPatternCodes {
  std::uint16_t codes[kMax + 4];
  std::size_t size = 0;
};

// The pattern's characters as codes, in one pass that gives what these
// rewrites give one after another: every run of stars becomes one star;
// ^0= a digit run; ^0+ one digit and a digit run; ^0 one digit; * a star;
// ? any character; then a caret before any character a literal ?, and a
// caret before a star a literal *.
void CompilePattern(const char* pattern, std::size_t n, TPatternCodes& out) {
  // Runs of stars are one star.
  char chars[kMax + 4];
  std::size_t m = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (pattern[k] == '*' && m > 0 && chars[m - 1] == '*') continue;
    chars[m++] = pattern[k];
  }
  std::size_t size = 0;
  out.codes[size++] = kStartMark;
  for (std::size_t k = 0; k < m;) {
    const char c = chars[k];
    if (c == '^' && k + 1 < m) {
      const char next = chars[k + 1];
      if (next == '0') {
        const char third = k + 2 < m ? chars[k + 2] : '\0';
        if (third == '=') {
          out.codes[size++] = kDigitRun;
          k += 3;
        } else if (third == '+') {
          out.codes[size++] = kOneDigit;
          out.codes[size++] = kDigitRun;
          k += 3;
        } else {
          out.codes[size++] = kOneDigit;
          k += 2;
        }
        continue;
      }
      if (next == '?' || next == '*') {
        out.codes[size++] = Lit(next);
        k += 2;
        continue;
      }
    }
    out.codes[size++] = c == '*' ? std::uint16_t{kStar} : c == '?' ? std::uint16_t{kAnyChar} : Lit(c);
    ++k;
  }
  out.codes[size++] = kEndMark;
  out.size = size;
}

// The forward-only match of text against compiled codes.
bool MatchCodes(std::string_view text, const std::uint16_t* p) {
  const char* t = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0;  // i == n is the text's end marker
  std::size_t j = 1;
  for (;;) {
    const std::uint16_t c = p[j];
    if (c == kStar) {
      ++j;
      const std::uint16_t next = p[j];
      if (next == kOneDigit || next == kDigitRun) {
        while (i < n && !IsDigit(t[i])) ++i;
      } else if (next >= kLiteral) {
        // The next occurrence of that character, or the end.
        const void* at = i < n ? std::memchr(t + i, next - kLiteral, n - i) : nullptr;
        i = at == nullptr ? n : static_cast<std::size_t>(static_cast<const char*>(at) - t);
      } else {
        i = n;  // no text character equals a code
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
      advanced = IsDigit(t[i]);
    } else if (c == kDigitRun) {
      ++j;
      while (i < n && IsDigit(t[i])) ++i;
      continue;
    } else {
      advanced = Lit(t[i]) == c;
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

bool MatchChars(std::string_view text, const char* pattern, std::size_t n) {
  TPatternCodes codes;
  CompilePattern(pattern, n, codes);
  return MatchCodes(text, codes.codes);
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

// The expression after its operators became codes and a caret before an
// operator code left the operator's literal character: one entry per
// character, op None for a literal one.
struct TUnits {
  Op op[kMax];
  char c[kMax];
  std::size_t size = 0;
};

void MakeUnits(std::string_view expression, TUnits& u) {
  u.size = 0;
  for (std::size_t k = 0; k < expression.size(); ++k) {
    const char ch = expression[k];
    const Op op = OperatorOf(ch);
    if (op == Op::None && ch == '^' && k + 1 < expression.size() && OperatorOf(expression[k + 1]) != Op::None) {
      u.op[u.size] = Op::None;
      u.c[u.size++] = expression[++k];
      continue;
    }
    u.op[u.size] = op;
    u.c[u.size++] = ch;
  }
}

class ExpressionReader {
 public:
  ExpressionReader(std::string_view answer, const TUnits& units) : answer_(answer), u_(units) {}

  bool Evaluate() {
    Next();
    return OrExpression();
  }

 private:
  // A token: one operator code, or the characters up to the next code
  // (empty at the end of the expression).
  void Next() {
    op_ = Op::None;
    from_ = to_ = at_;
    if (at_ >= u_.size) return;
    if (u_.op[at_] != Op::None) {
      op_ = u_.op[at_++];
      return;
    }
    while (at_ < u_.size && u_.op[at_] == Op::None) ++at_;
    to_ = at_;
  }

  // The token's characters after prefix, with suffix: an operator code
  // stands for its code byte.
  std::size_t TokenText(char* out, const char* prefix, const char* suffix) const {
    std::size_t n = 0;
    for (const char* p = prefix; *p != '\0'; ++p) out[n++] = *p;
    if (op_ != Op::None) {
      out[n++] = static_cast<char>(op_);
    } else {
      std::memcpy(out + n, u_.c + from_, to_ - from_);
      n += to_ - from_;
    }
    for (const char* p = suffix; *p != '\0'; ++p) out[n++] = *p;
    return n;
  }

  bool OrExpression() {
    bool value = AndExpression();
    while (op_ == Op::Or) {
      Next();
      value = AndExpression() || value;
    }
    return value;
  }

  bool AndExpression() {
    bool value = Factor();
    while (op_ == Op::And) {
      Next();
      value = Factor() && value;
    }
    return value;
  }

  bool Factor() {
    switch (op_) {
      case Op::Not:
        Next();
        return !Factor();
      case Op::Open: {
        Next();
        const bool value = OrExpression();
        if (op_ == Op::Close) Next();
        return value;
      }
      case Op::Quote:
        return Phrase();
      default: {
        // A bare word may occur anywhere: the pattern is * + word + *.
        char pattern[kMax + 4];
        const std::size_t n = TokenText(pattern, "*", "*");
        const bool value = MatchChars(answer_, pattern, n);
        Next();
        return value;
      }
    }
  }

  // After an opening quote: the phrase must match the whole answer. A quote
  // right after the opening one is the empty phrase and closes it.
  bool Phrase() {
    Next();
    if (op_ == Op::Quote) {
      Next();
      return answer_.empty();
    }
    char pattern[kMax + 4];
    const std::size_t n = TokenText(pattern, "", "");
    const bool value = MatchChars(answer_, pattern, n);
    Next();
    if (op_ == Op::Quote) Next();
    return value;
  }

  std::string_view answer_;
  const TUnits& u_;
  std::size_t at_ = 0;
  Op op_ = Op::None;
  std::size_t from_ = 0;
  std::size_t to_ = 0;
};

std::string_view Short(std::string_view s) { return s.substr(0, kShortStringMax); }

// Capitals (a-z only) into a buffer of kMax characters.
std::string_view CapitalsInto(std::string_view s, char* out) {
  for (std::size_t k = 0; k < s.size(); ++k) {
    const char c = s[k];
    out[k] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return {out, s.size()};
}

}  // namespace

const std::string& FreeAnswerEcho() { return gFreeAnswerEcho; }

void SetFreeAnswerEcho(std::string_view echo) { gFreeAnswerEcho = std::string(Short(echo)); }

bool MatchPattern(std::string_view text, std::string_view pattern) {
  pattern = Short(pattern);
  return MatchChars(text, pattern.data(), pattern.size());
}

bool MatchExpression(std::string_view answer, std::string_view expression) {
  answer = Short(answer);
  expression = Short(expression);
  char upperAnswer[kMax];
  char upperExpression[kMax];
  if (!ExactCapitals()) {
    answer = CapitalsInto(answer, upperAnswer);
    expression = CapitalsInto(expression, upperExpression);
  }
  TUnits units;
  MakeUnits(expression, units);
  return ExpressionReader(answer, units).Evaluate();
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
