// The default next label of a label and the text of a lesson error.
#include <gtest/gtest.h>

#include "engine/lesson_error.h"
#include "engine/lesson_loop.h"
#include "engine/loop_site.h"
#include "exercise/label_store.h"
#include "services/program_end.h"

namespace mero::loop_test {
namespace {

TEST(DefaultNextLabel, FollowsTheTrailingNumber) {
  TLoopSite site;
  // The labels matter, not their texts: a computed next label is used only if the exercise has it,
  // otherwise the result is :RETURN.
  site.Write("NEXT.TXT",
             ":INTRO\nx\n:INTRO1\nx\n:Q10\nx\n:Q1-A-2\nx\n:CHAPTER3\nx\n");
  ASSERT_TRUE(FindAndOpenExerciseFile("NEXT"));
  // Only the last number is raised, so :Q1-A-1 gives :Q1-A-2, and a leading zero is lost, as :Q09
  // gives :Q10. A label without a number tries 1: :INTRO finds :INTRO1, but :CHAPTER would need
  // :CHAPTER1 and gets :RETURN although :CHAPTER3 exists.
  const struct {
    const char* label;
    const char* next;
  } cases[] = {
      {":Q9", ":Q10"},       {":Q09", ":Q10"},        {":INTRO", ":INTRO1"},
      {":Q1-A-1", ":Q1-A-2"}, {":Q10", ":RETURN"},      {":CHAPTER2", ":CHAPTER3"},
      {":CHAPTER", ":RETURN"}, {"", ":RETURN"},
  };
  for (const auto& c : cases) EXPECT_EQ(DefaultNextLabel(c.label), c.next) << c.label;
}

// Two spaces separate the parts, and an empty detail adds none. An empty label replaces the
// message by a fixed text but keeps the detail.
TEST(LessonError, ComposesLabelMessageAndDetail) {
  const struct {
    const char* message;
    const char* label;
    const char* detail;
    const char* text;
  } cases[] = {
      {"TAVO expects another question or GOODBYE after this question.", ":Q1", "",
       "Error with label `:Q1'  TAVO expects another question or GOODBYE after this question."},
      {"There is no response tag for the following", ":Q2.CHOICES", "B := x",
       "Error with label `:Q2.CHOICES'  There is no response tag for the following  B := x"},
      {"anything at all", "", "", "Error with label `'  LocationLab must be assigned!!!!!!"},
      {"dropped", "", "kept", "Error with label `'  LocationLab must be assigned!!!!!!  kept"},
  };
  for (const auto& c : cases) EXPECT_EQ(LessonErrorText(c.message, c.label, c.detail), c.text);
}

TEST(LessonError, EndsTheProgramFatally) {
  try {
    LessonError("message", ":Q7", "detail");
    // Reached only if LessonError comes back to its caller; it has to leave by throwing
    // ProgramEnd.
    FAIL() << "LessonError returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.kind, ProgramEnd::Kind::Fatal);
    EXPECT_NE(end.exitCode, 0);
    EXPECT_NE(end.message.find("Error with label `:Q7'  message  detail"), std::string::npos);
  }
}

}  // namespace
}  // namespace mero::loop_test
