// NormaliseLabel: branch texts to labels, with variables, NONE and LOOP.
#include <gtest/gtest.h>

#include "engine/normalise_label.h"
#include "engine/question_context.h"
#include "engine/question_harness.h"
#include "exercise/lesson_variables.h"

namespace mero::question_test {
namespace {

struct NormaliseCase {
  const char* text;
  const char* label;
};

// Shows the branch text in failure messages; for the empty text nothing is printed.
void PrintTo(const NormaliseCase& c, std::ostream* os) { *os << c.text; }

class NormaliseLabelTest : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(NormaliseLabelTest, MakesLabel) {
  QuestionHarness h;
  // LOOP stands for the current label, so both "LOOP" and ":LOOP" have to come out as :Q3.
  CurrentQuestion().currentLabel = ":Q3";
  SetVariable("NEXT", "7");
  SetVariable("NOWHERE", "");
  // STOP and HALT differ only in capitals. The check for NONE runs on the composed text and is
  // exact, so <HALT> gives an empty label but <STOP> gives the ordinary label :none.
  SetVariable("STOP", "none");
  SetVariable("HALT", "NONE");
  EXPECT_EQ(NormaliseLabel(GetParam().text), GetParam().label) << GetParam().text;
}

// Variables are put in before the other rules apply: <NEXT> becomes 7, the leading digit then gets
// a Q, and the result is :Q7. A text with nothing left after the colon, such as ":" or <NOWHERE>,
// gives an empty label rather than a lone colon.
INSTANTIATE_TEST_SUITE_P(
    Table, NormaliseLabelTest,
    ::testing::Values(NormaliseCase{"Q5", ":Q5"}, NormaliseCase{":Q5", ":Q5"},
                      NormaliseCase{"5", ":Q5"},  // a leading digit gets a Q
                      NormaliseCase{":12", ":Q12"}, NormaliseCase{"", ""},
                      NormaliseCase{":", ""},
                      NormaliseCase{"NONE", ""}, NormaliseCase{":NONE", ""},
                      NormaliseCase{"LOOP", ":Q3"}, NormaliseCase{":LOOP", ":Q3"},
                      NormaliseCase{":Q<NEXT>", ":Q7"},  // variables are composed in
                      NormaliseCase{"<NEXT>", ":Q7"},
                      NormaliseCase{"<NOWHERE>", ""},
                      NormaliseCase{"<HALT>", ""},
                      NormaliseCase{"<STOP>", ":none"},  // compared byte for byte
                      NormaliseCase{":Q1-A-1", ":Q1-A-1"},
                      NormaliseCase{"GOODBYE", ":GOODBYE"}));

}  // namespace
}  // namespace mero::question_test
