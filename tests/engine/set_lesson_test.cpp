// A question set inside a running lesson: with a fixed seed the run is
// reproducible, every set question is asked once, and the set's questions
// can still loop on themselves before the exit label.
#include <gtest/gtest.h>

#include "engine/question_harness.h"
#include "services/random.h"

namespace mero::question_test {
namespace {

const std::string kQuiz =
    ":Q1\nA quiz.\n:Q1.NQ\nR[Q10...Q12],Q20\n"
    ":Q10\nTen?\n:Q10.Y!\n:Q10.N\n:Q10.REPEAT\nN\n"
    ":Q11\nEleven?\n:Q11.Y!\n:Q11.N\n:Q11.REPEAT\nN\n"
    ":Q12\nTwelve?\n:Q12.Y!\n:Q12.N\n:Q12.REPEAT\nN\n"
    ":Q20\nAll done.\n:Q20.NQ\nGOODBYE\n";

std::string RunQuiz(std::uint32_t seed) {
  QuestionHarness h;
  h.Open(kQuiz);
  SetRandomSeed(seed);
  h.bridge.Answer({"#2", "#1", "#1", "#1"});  // N repeats the first set question
  EXPECT_EQ(h.Run(":Q1"), ":GOODBYE");
  return h.bridge.transcript;
}

// The labels the run visited, in order.
std::string Visits(const std::string& transcript) {
  std::string out;
  std::size_t at = 0;
  while ((at = transcript.find('@', at)) != std::string::npos) {
    const std::size_t end = transcript.find('\n', at);
    out += transcript.substr(at + 1, end - at - 1) + " ";
    at = end;
  }
  return out;
}

TEST(SetLesson, FixedSeedGivesTheSameRun) {
  const std::string first = RunQuiz(7);
  EXPECT_EQ(RunQuiz(7), first);
}

TEST(SetLesson, AsksEachSetQuestionOnceThenTheExit) {
  const std::string visits = Visits(RunQuiz(3));
  const auto count = [&](const std::string& q) {
    int n = 0;
    for (std::size_t at = visits.find(q); at != std::string::npos; at = visits.find(q, at + 1)) ++n;
    return n;
  };
  // One question is asked twice in a row (its N repeats it), the others once.
  EXPECT_EQ(count(":Q10 ") + count(":Q11 ") + count(":Q12 "), 4) << visits;
  for (const char* q : {":Q10 ", ":Q11 ", ":Q12 "}) {
    EXPECT_GE(count(q), 1) << visits;
    if (count(q) == 2) {
      EXPECT_NE(visits.find(std::string(q) + q), std::string::npos) << visits;
    }
  }
  EXPECT_NE(visits.find(":Q20 :GOODBYE "), std::string::npos) << visits;
}

}  // namespace
}  // namespace mero::question_test
