// Question sets: reading a set expression and handing out its questions.
#include "engine/question_set.h"

#include "engine/lesson_error.h"
#include "engine/question_context.h"
#include "services/random.h"
#include "exercise/text_helpers.h"

namespace mero {

namespace {

constexpr char kComma = ',';
constexpr std::size_t kShortMax = 255;

// Appends item to the comma list as a short string would hold it; cut is
// set when the item did not fit whole. Returns false once the list is full,
// so a huge run stops early.
bool AppendLabel(std::string& list, const std::string& item, bool& cut) {
  if (list.size() >= kShortMax) {
    cut = true;
    return false;
  }
  ListAppend(list, item, kComma);
  if (list.size() > kShortMax) {
    list.resize(kShortMax);
    cut = true;
  }
  return list.size() < kShortMax;
}

// Expands the items of a range into the remaining labels; a run whose two
// ends have different texts still yields its labels and sets errorText.
void ExpandRange(const std::string& range, std::string& remaining, bool& cut, std::string& errorText) {
  std::size_t start = 0;
  while (start <= range.size()) {
    std::size_t comma = range.find(kComma, start);
    if (comma == std::string::npos) comma = range.size();
    const std::string item = range.substr(start, comma - start);
    start = comma + 1;
    const std::size_t dots = item.find("...");
    if (dots == std::string::npos) {
      AppendLabel(remaining, item, cut);
      continue;
    }
    const SplitNumber first = SplitTrailingNumber(item.substr(0, dots));
    const SplitNumber second = SplitTrailingNumber(item.substr(dots + 3));
    if (first.text != second.text) {
      errorText = "\"" + first.text + "\" and \"" + second.text + "\" must be identical";
    }
    for (int n = first.number; n <= second.number; ++n) {
      if (!AppendLabel(remaining, first.text + NumToStr(n), cut)) {
        if (n < second.number) cut = true;
        break;
      }
    }
  }
}

}  // namespace

void QuestionSet::Reset() { *this = QuestionSet{}; }

bool IsSetExpression(const std::string& text) {
  return text.size() > 2 && text[0] == ':' && (text[1] == 'R' || text[1] == 'S') && text[2] == '[';
}

void ReadSetExpression(const std::string& expression) {
  QuestionContext& q = CurrentQuestion();
  QuestionSet& set = q.questionSet;
  set.Reset();
  set.mode = expression.size() > 1 && expression[1] == 'S' ? 0 : 1;
  if (expression.find(']') == std::string::npos) {
    LessonError("RANDOM is missing ']'", q.currentLabel, expression);
  }
  const std::string body = expression.substr(3);
  const std::size_t close = body.find(']');
  std::string range = body.substr(0, close);
  if (!range.empty() && range.front() == '[') range.erase(0, 1);
  if (!range.empty() && range.back() == ']') range.pop_back();

  std::string errorText;
  ExpandRange(range, set.remaining, set.cut, errorText);
  if (!errorText.empty()) {
    LessonError("The RANDOM label range should be identical", q.currentLabel, errorText);
  }

  const std::string rest = body.size() > close + 2 ? body.substr(close + 2) : std::string();
  const std::size_t comma = rest.find(kComma);
  if (comma == std::string::npos) {
    set.exitLabel = rest;
    set.questionsLeft = static_cast<std::int16_t>(ListCount(set.remaining, kComma));
    return;
  }
  set.exitLabel = rest.substr(0, comma);
  set.questionsLeft = StrToNum(rest.substr(comma + 1));
}

std::string NextSetLabel() {
  QuestionSet& set = CurrentQuestion().questionSet;
  std::string text;
  const int count = ListCount(set.remaining, kComma);
  if (count > 0) {
    const int k = set.mode == 1 ? Random(count) : 1;
    text = ListRemoveAt(set.remaining, k, kComma);
  }
  if (set.questionsLeft == 0) {
    text = set.exitLabel;
    set.exitLabel.clear();
    return text;
  }
  set.questionsLeft = static_cast<std::int16_t>(set.questionsLeft - 1);
  return text;
}

}  // namespace mero
