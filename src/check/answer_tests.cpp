// Answer tests: parsed from comment lines and judged by the engine's own
// question parse and free-response matcher.
#include "check/answer_tests.h"

#include "engine/free_response_matcher.h"
#include "engine/question_block.h"
#include "engine/question_context.h"
#include "exercise/label_store.h"
#include "exercise/text_helpers.h"
#include "services/program_end.h"

namespace mero {

namespace {

constexpr const char* kForm = "an answer test reads *TEST :LABEL: ANSWER => TAG";

// Removes one pair of quotes and keeps what is inside, spaces included. It has to run after Trim:
// trimming the unquoted text would lose the very spaces the quotes protect. A lone quote is left
// as it is.
std::string Unquoted(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

// Why an expectation the question cannot meet fails, for the question just
// judged: "" when the expected tag is one of its responses.
std::string UnmetExpectation(const TAnswerTest& test) {
  // Reads the question that JudgeAnswer left in the shared state, so it must be called before
  // another test is judged. The result is a tail for the error message and brings its own "; ".
  const QuestionContext& q = CurrentQuestion();
  if (test.expected == "HINT") {
    return q.hintText ? std::string() : "; " + test.label + " has no .HINT, so a run takes HINT as a typed answer";
  }
  // Both outcomes are possible for any question that can be judged, so there is nothing to
  // explain.
  if (test.expected == "NONE" || test.expected == "GIVEUP") return {};
  std::string names;
  // Responses are numbered from 1, which leaves 0 free to mean no match in JudgeAnswer.
  for (int i = 1; i <= q.responseCount; ++i) {
    if (q.Response(i).tagName == test.expected) return {};
    names += (names.empty() ? "" : ", ") + q.Response(i).tagName;
  }
  if (names.empty()) return "; " + test.label + " has no responses";
  return "; " + test.label + " has no response " + test.expected + " (its responses are " + names +
         "; NONE is no response)";
}

}  // namespace

// The character after the word is tested so that a comment such as *TESTING is not taken for a
// test. Case does not matter.
bool IsAnswerTestLine(std::string_view comment) {
  // The label may follow without a space (*TEST:Q1: ...).
  return comment.size() >= 5 && UpperCase(comment.substr(0, 5)) == "*TEST" &&
         (comment.size() == 5 || comment[5] == ' ' || comment[5] == ':');
}

bool ParseAnswerTest(std::string_view comment, TAnswerTest& test, std::string& error) {
  // Needs a comment that IsAnswerTestLine has accepted; substr throws on one shorter than 5
  // characters.
  const std::string body = Trim(comment.substr(5));
  // The last arrow separates, so the answer may contain one: :Q1: A => B => DOG has the answer A
  // => B and the tag DOG.
  const std::size_t arrow = body.rfind("=>");
  const std::size_t close = body.size() > 1 ? body.find(':', 1) : std::string::npos;
  // An arrow before the closing colon is refused, which also keeps the length of the answer
  // computed below from going under zero.
  if (body.empty() || body[0] != ':' || close == std::string::npos || arrow == std::string::npos || arrow < close) {
    error = kForm;
    return false;
  }
  test.label = ":" + UpperCase(Trim(body.substr(1, close - 1)));
  // The answer keeps its case, so an error message can quote it as written; JudgeAnswer
  // capitalises its own copy. An empty answer is allowed.
  test.answer = Unquoted(Trim(body.substr(close + 1, arrow - close - 1)));
  // The response as its tag is written (:Q2.DOG!5 or DOG!) names DOG.
  std::string expected = UpperCase(Trim(body.substr(arrow + 2)));
  // The label part goes first, then the mark and what follows it: :Q2.DOG!5 becomes DOG!5 and then
  // DOG.
  if (expected.find('.') != std::string::npos) expected.erase(0, expected.rfind('.') + 1);
  if (expected.find('!') != std::string::npos) expected.erase(expected.find('!'));
  // The button's caption names it too.
  test.expected = expected == "GIVE UP" ? std::string("GIVEUP") : expected;
  if (test.label == ":" || test.expected.empty()) {
    error = kForm;
    return false;
  }
  return true;
}

std::string JudgeAnswer(const TAnswerTest& test) {
  if (!LabelExists(test.label)) return "cannot judge answers to " + test.label + ": the label does not exist";
  QuestionContext& q = CurrentQuestion();
  // All tests share the one current question, so it is reset before each parse to start without
  // the state of the test before.
  q.Reset();
  q.currentLabel = test.label;
  try {
    // A block that would end a run throws ProgramEnd. Caught here, it becomes an error for this
    // test alone and the remaining tests are still judged.
    ParseQuestionBlock(test.label);
  } catch (const ProgramEnd&) {
    return "cannot judge answers to " + test.label + ": its question block stops the run";
  }
  // Accepts free-response questions, and choose-all questions only when their choices are not
  // shown.
  if (q.kind != QuestionKind::FreeResponse && !(q.kind == QuestionKind::ChooseAll && !q.showChoices)) {
    return "cannot judge answers to " + test.label + ": it is not a question with .CHOICES";
  }
  const std::string answer = UpperCase(test.answer);
  // The button words are tried before the matcher, so they win over a response that would match
  // them. HINT counts only when the question has a hint; otherwise it goes to the matcher like any
  // typed answer.
  if (q.hintText && answer == "HINT") return "HINT";
  if (answer == "GIVE UP") return "GIVEUP";
  const int n = FreeResponseMatch(answer);
  return n == 0 ? std::string("NONE") : q.Response(n).tagName;
}

void RunAnswerTests(TCheckContext& ctx) {
  for (const TSourceEntry& file : ctx.sources.Files()) {
    // Files that are not marked for checking, or have no source loaded, are passed over.
    if (!file.checked || !file.source) continue;
    for (const TSourceLine& comment : file.source->comments) {
      if (!IsAnswerTestLine(comment.text)) continue;
      const TPlace place{file.source->path, comment.number};
      TAnswerTest test;
      std::string error;
      if (!ParseAnswerTest(comment.text, test, error)) {
        ctx.report.Error(place, error);
        continue;
      }
      const std::string outcome = JudgeAnswer(test);
      // JudgeAnswer returns outcomes and error texts in the same string. The lower-case prefix
      // tells them apart, so a new error text there must begin with it too.
      if (outcome.rfind("cannot", 0) == 0) {
        ctx.report.Error(place, outcome);
        continue;
      }
      if (outcome == test.expected) continue;
      const std::string got = outcome == "NONE"     ? "matched no response"
                              : outcome == "HINT"   ? "acts as the Hint button"
                              : outcome == "GIVEUP" ? "acts as the Give Up button"
                                                    : "matched " + outcome;
      ctx.report.Error(place, "answer \"" + test.answer + "\" to " + test.label + " " + got + ", expected " + test.expected +
                                  UnmetExpectation(test));
    }
  }
}

}  // namespace mero
