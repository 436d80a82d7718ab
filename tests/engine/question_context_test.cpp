// The question context's reset: every member back as a new context has it,
// the strings keeping their buffers, so that a reset costs no allocation.
#include "engine/question_context.h"

#include <gtest/gtest.h>

#include <string>

namespace mero {
namespace {

// A context with every member away from its start value.
QuestionContext Used() {
  const std::string longText(80, 'x');
  QuestionContext q;
  q.currentLabel = ":Q1" + longText;
  q.kind = QuestionKind::Choice;
  q.maxTries = 7;
  q.tryCounter = 2;
  q.answerNumber = 1;
  q.responseCount = 2;
  q.questionPoints = 10;
  q.low = 1;
  q.high = 5;
  q.report = q.giveUpText = q.hintText = q.list = q.hypertext = q.help = true;
  q.noMatchText = q.endText = q.print = q.showChoices = q.moreText = q.limitMessage = true;
  q.hintUsed = q.gaveUp = true;
  q.questionSet.mode = 0;
  q.questionSet.remaining = ":Q2,:Q3" + longText;
  q.questionSet.questionsLeft = 2;
  q.questionSet.exitLabel = ":Q9" + longText;
  q.pickedList = ":Q1.1P" + longText;
  q.skippedList = ":Q1.1S" + longText;
  q.progressiveList = ":P1|:P2" + longText;
  q.limitTries = 3;
  q.limitLabel = ":Q7";
  for (ResponseEntry& r : q.responses) {
    r.tried = true;
    r.points = 5;
    r.tagName = "A" + longText;
    r.tagLabel = ":Q1.A" + longText;
    r.nextLabel = ":Q2" + longText;
    r.subQuestionLabel = ":Q1-A" + longText;
  }
  q.captionList = "Yes|No" + longText;
  return q;
}

TEST(QuestionContext, ResetGivesANewContextAndKeepsTheBuffers) {
  QuestionContext q = Used();
  EXPECT_NE(q, QuestionContext{});
  const std::size_t kept = q.responses[19].subQuestionLabel.capacity();
  q.Reset();
  EXPECT_EQ(q, QuestionContext{});
  EXPECT_EQ(q.responses[19].subQuestionLabel.capacity(), kept);
  EXPECT_GE(q.captionList.capacity(), 80u);

  ResponseEntry r = Used().responses[0];
  r.Clear();
  EXPECT_EQ(r, ResponseEntry{});
}

}  // namespace
}  // namespace mero
