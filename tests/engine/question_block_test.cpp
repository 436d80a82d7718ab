// The question block parse: kinds, reserved tags, responses, captions, points
// and the default branches, shown through the dump of the question context.
#include <gtest/gtest.h>

#include "engine/question_context.h"
#include "engine/question_harness.h"

namespace mero::question_test {
namespace {

// Parses small exercise texts and compares the question context built from them with an expected
// text dump. A table row supplies a test name, an exercise and its dump; the parameterised test
// opens the exercise in its own harness, parses :Q1 and compares the result. The tests after the
// table cover what one row cannot show: many response tags, a setting carried from one question to
// the next, and tags spread over two open files. An exercise has to be opened before it is parsed,
// and the context read through CurrentQuestion is shared state that outlasts a single parse.
struct BlockCase {
  const char* name;
  const char* exercise;
  const char* dump;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row is reported by its name
// instead of as raw bytes.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class QuestionBlockTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(QuestionBlockTest, ParsesBlock) {
  const BlockCase& c = GetParam();
  QuestionHarness h;
  h.Open(c.exercise);
  // The label is passed in lower case while the exercises write :Q1, so each row also checks that
  // label lookup ignores case.
  EXPECT_EQ(h.Parse(":q1"), c.dump);
}

// A response line in the dump reads number, tag name, points, label and next label. A bare ! is
// worth 10 points and !3 is worth 3; ChooseAllWithShowChoices adds 10 for 1P! and 5 for 2P!5 to
// reach 15. The default next label is :Q2 where the exercise has one, but the :Q10 in TextPage
// does not count and the result stays :RETURN.
const BlockCase kBlocks[] = {
    {"TextPage",
     ":Q1\nJust text.\n:Q10\n:Q10.A\n",  // :Q10.A is not a tag of :Q1
     "kind 1 points 0 responses 1\nflags\nmaxtries 3 limit 0 :RETURN\n1  0  -> :RETURN\n"},
    {"YesNo",
     ":Q1\nIs water wet?\n:Q1.Y!\nRight.\n:Q1.N\n:Q2\nNext.\n",
     "kind 2 points 10 responses 2\nflags\nmaxtries 3 limit 0 :Q2\ncaptions Yes|No\n"
     "1 Y 10 :Q1.Y! -> :Q2\n2 N 0 :Q1.N -> :Q2\n"},
    {"CaptionsFromVariables",
     ":Q1\nSure?\n:Q1.A\n:Q1.B\n:Q1.C!\n",
     "kind 2 points 10 responses 3\nflags\nmaxtries 3 limit 0 :RETURN\n"
     "captions Agree|B|Correct.\r\n1 A 0 :Q1.A -> :RETURN\n2 B 0 :Q1.B -> :RETURN\n"
     "3 C 10 :Q1.C! -> :RETURN\n"},
    {"EmptyTagNamesAddNothing",
     ":Q1\nSure?\n:Q1.\n:Q1.!\n:Q1.Y!3\n",
     "kind 2 points 3 responses 1\nflags\nmaxtries 3 limit 0 :RETURN\ncaptions Yes\n"
     "1 Y 3 :Q1.Y!3 -> :RETURN\n"},
    {"Number",
     ":Q1\nLegs of a spider?\n:Q1.NUMCHOICES\n1|10\n:Q1.8!\nYes.\n:Q1.6\n",
     "kind 4 points 10 responses 2\nflags\nrange 1..10\nmaxtries 3 limit 0 :RETURN\n"
     "captions 8|6\n1 8 10 :Q1.8! -> :RETURN\n2 6 0 :Q1.6 -> :RETURN\n"},
    {"OpenNumberMinusIgnored",
     ":Q1\nAny number.\n:Q1.NC\n-3|5\n",
     "kind 5 points 0 responses 1\nflags\nrange 3..5\nmaxtries 3 limit 0 :RETURN\n"
     "1  0  -> :RETURN\n"},
    {"FreeResponseInChoicesOrder",
     ":Q1\nName a mammal.\n:Q1.D!\nYes.\n:Q1.F\nNo.\n:Q1.X\n:Q1.CHOICES\nF:=FISH\n  d := DOG|CAT\n"
     ":Q1.HINT\nPets.\n",
     "kind 3 points 10 responses 2\nflags hint\nmaxtries 3 limit 0 :RETURN\n"
     "1 F 0 :Q1.F -> :RETURN\n2 D 10 :Q1.D! -> :RETURN\n"},
    {"ChooseAllWithShowChoices",
     ":Q1\nWhich are prime?\n:Q1.NUMCHOICES\n1|3\n:Q1.SHOWCHOICES\n:Q1.1P!\n:Q1.1S\n:Q1.1\n"
     ":Q1.2P!5\n:Q1.2S\n:Q1.2\n:Q1.3\n",
     "kind 6 points 15 responses 3\nflags showchoices\nrange 1..3\nmaxtries 3 limit 0 :RETURN\n"
     "captions 1|2|3\npicked :Q1.1P!|:Q1.2P!5\nskipped :Q1.1S|:Q1.2S\n"
     "1 1 0 :Q1.1 -> :RETURN\n2 2 0 :Q1.2 -> :RETURN\n3 3 0 :Q1.3 -> :RETURN\n"},
    {"ChooseAllFromChoicesAndRange",
     ":Q1\nTick.\n:Q1.CHOICES\nA:=1&3\n:Q1.NC\n1|3\n:Q1.A!\n",
     "kind 6 points 10 responses 1\nflags\nrange 1..3\nmaxtries 3 limit 0 :RETURN\n"
     "1 A 10 :Q1.A! -> :RETURN\n"},
    {"ReservedTagsAreNotResponses",
     ":Q1\nAll settings.\n:Q1.Y!\n:Q1.END\n:Q1.HELP\n:Q1.HINT\n:Q1.GIVEUP\n:Q1.LIMITMESSAGE\n"
     ":Q1.MORE\n:Q1.NOMATCH\n:Q1.PRINT\n:Q1.LIST\n:Q1.HYPERTEXT\n:Q1.REPORT\n:Q1.CONCEPT\n"
     ":Q1.REPLACES\n:Q1.UNIQUE\n:Q1.MAXPOINTS\n7\n:Q1.MAXTRIES\n5\n:Q1.LIMITTRIES\n2\nQ9\n"
     ":Q1.PROGRESSIVERESPONSE\n  p1|p2\n",
     "kind 2 points 10 responses 1\n"
     "flags report giveup hint list hypertext help nomatch end print more limitmessage\n"
     "maxtries 5 limit 2 Q9\ncaptions Yes\nprogressive P1|P2\n1 Y 10 :Q1.Y! -> :RETURN\n"},
    // Each occurrence is applied, but a tag's text is read from the first one.
    {"RepeatedTagReadsFirstText",
     ":Q1\nTwice.\n:Q1.MAXTRIES\n4\n:Q1.Y\n:Q1.MAXTRIES\n6\n",
     "kind 2 points 0 responses 1\nflags\nmaxtries 4 limit 0 :RETURN\ncaptions Yes\n"
     "1 Y 0 :Q1.Y -> :RETURN\n"},
};

// The name becomes part of the test's name, so row names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, QuestionBlockTest, ::testing::ValuesIn(kBlocks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuestionBlock, TwentyResponsesAreAccepted) {
  std::string text = ":Q1\nNumbers.\n:Q1.NC\n1|30\n";
  // The range 1|30 reaches past the last tag, so the test depends on the number of tags and not on
  // the range.
  for (int i = 1; i <= 20; ++i) text += ":Q1." + std::to_string(i) + "\n";
  QuestionHarness h;
  h.Open(text);
  h.Parse(":Q1");
  EXPECT_EQ(CurrentQuestion().responseCount, 20);
  // Responses are numbered from 1, which makes 20 the last one here.
  EXPECT_EQ(CurrentQuestion().Response(20).tagLabel, ":Q1.20");
}

// :Q2 has no MAXTRIES tag and still reads the 5 set by :Q1; only the engine reset brings back 3.
// Table rows without the tag expect 3, so they would fail if a value leaked in from another test.
TEST(QuestionBlock, MaxTriesStaysForLaterQuestions) {
  QuestionHarness h;
  h.Open(":Q1\nOne.\n:Q1.MAXTRIES\n5\n:Q2\nTwo.\n");
  h.Parse(":Q1");
  h.Parse(":Q2");
  EXPECT_EQ(CurrentQuestion().maxTries, 5);
  ResetQuestionEngine();
  EXPECT_EQ(CurrentQuestion().maxTries, 3);
}

TEST(QuestionBlock, TagsInTwoFilesAreReadInOpeningOrder) {
  QuestionHarness h;
  h.Open(":Q1\nFirst file.\n:Q1.Y!\n:Q1.MAXTRIES\n4\n", "ONE.TXT");
  // This file has no :Q1 line of its own, yet its N becomes response 2 after the Y of the first
  // file. Its 7 is not used, because the text of a repeated tag comes from the first occurrence,
  // here the 4 in ONE.TXT.
  h.Open(":Q1.N\n:Q1.MAXTRIES\n7\n", "TWO.TXT");
  EXPECT_EQ(h.Parse(":Q1"),
            "kind 2 points 10 responses 2\nflags\nmaxtries 4 limit 0 :RETURN\ncaptions Yes|No\n"
            "1 Y 10 :Q1.Y! -> :RETURN\n2 N 0 :Q1.N -> :RETURN\n");
}

}  // namespace
}  // namespace mero::question_test
