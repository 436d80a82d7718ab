// RESPONSE as a run sets it from the answer: a number question's number as
// digits, a button's caption in capitals.
#include "check/response_answers.h"

#include "engine/button_captions.h"
#include "exercise/text_helpers.h"

namespace mero {

namespace {

const std::string kResponse = "<RESPONSE>";

}  // namespace

bool NamesResponse(const std::string& text) { return UpperCase(text).find(kResponse) != std::string::npos; }

std::string WithResponse(const std::string& text, const std::string& answer) {
  std::string out;
  const std::string upper = UpperCase(text);
  std::size_t from = 0;
  for (std::size_t at = upper.find(kResponse); at != std::string::npos; at = upper.find(kResponse, from)) {
    out.append(text, from, at - from).append(answer);
    from = at + kResponse.size();
  }
  return out.append(text, from);
}

bool ResponseAnswers(const QuestionContext& q, int i, std::vector<std::string>& answers) {
  answers.clear();
  if (q.list) return false;
  switch (q.kind) {
    case QuestionKind::Number:
      // The response of the number its tag names (a tag no answer gives is
      // warned about on its own).
      answers.push_back(q.Response(i).tagName);
      return true;
    case QuestionKind::OpenNumber:
      for (int n = q.low; n <= q.high; ++n) answers.push_back(NumToStr(n));
      return true;
    case QuestionKind::Choice:
      answers.push_back(UpperCase(PlainTitle(ListItem(q.captionList, i))));
      return true;
    default:
      return false;
  }
}

}  // namespace mero
