// What no path of a lesson reaches is a warning at its label line, once per
// question with its tags; labels a run uses in other ways (tags, inclusions,
// hypertext, tasks, the front matter) are not. Exercises without :INTRO (the
// system exercises, parts of a lesson) are checked label by label; the demo
// and the system exercises shipped with the program give no error.
#include "check_fixture.h"

namespace mero::testing {
namespace {

TEST_F(CheckTest, UnreachedLabelsAreWarnedOnceEach) {
  const std::vector<std::string> found = CheckText(
      ":ExerciseName\nREACH\n:title\nA title\n:GLOBAL.HL\nRAIN|:DEF\n:INTRO\nSee|/|:INC\n:INTRO.NQ\nQ1\n"  // 1..10
      ":INC\nincluded\n:DEF\nRain falls\n:Q1\nx\n:Q1.Y!\n:Q1.N\n:Q1.NQ\nGOODBYE\n"                        // 11..20
      ":Q5\nnever asked\n:Q5.Y\n:Q5.N\n:Q6.Y\n:ORPHAN\nalone\n:CONCEPTS\nFacts\n:FACTS.Groups\nQ1\n"       // 21..31
      ":GOODBYE\nbye\n");
  EXPECT_EQ(found, (std::vector<std::string>{"LESSON.TXT:21: warning: no path from :INTRO reaches :Q5",
                                             "LESSON.TXT:25: warning: no path from :INTRO reaches :Q6",
                                             "LESSON.TXT:26: warning: no path from :INTRO reaches :ORPHAN"}))
      << Joined(found);
}

// A question whose text pages include, but which no path asks: its tags are
// never used because it is never asked, not because it ignores them.
TEST_F(CheckTest, AQuestionPagesOnlyIncludeIsNeverAsked) {
  EXPECT_EQ(CheckText(":INTRO\nHi|/|:Q9\n:INTRO.NQ\nGOODBYE\n:Q9\nNine?\n:Q9.Y!\n:Q9.N\n:GOODBYE\nbye\n"),
            std::vector<std::string>{"LESSON.TXT:7: warning: no path from :INTRO asks :Q9: pages only include its "
                                     "text, so :Q9.Y! and the other tags of it are never used"});
}

TEST_F(CheckTest, AnExerciseWithoutIntroIsCheckedLabelByLabel) {
  // :THREE ends the lesson that opens the part; the part has no :GOODBYE.
  Write("PARTS.TXT", ":ONE\nSee|:NOPE\n:TWO\nx\n:TWO.NUMCHOICES\n3|1\n:THREE\nx\n:THREE.NQ\nGOODBYE\n");
  EXPECT_EQ(Check("PARTS.TXT"),
            (std::vector<std::string>{
                "PARTS.TXT:2: error: label :NOPE does not exist: the page shows \"Label \":NOPE\" not found.\"",
                "PARTS.TXT:6: error: Error with label `:TWO.NUMCHOICES'  The NumChoices is not in the correct format  3|1 (a "
                "run stops with this when it asks :TWO): line 1 is the lowest and the highest number with a bar between "
                "them, the lowest first (1|5); a run reads this one as 3 to 1"}));
}

TEST_F(CheckTest, TheDemoAndTheSystemExercisesHaveNoError) {
  for (const char* name : {"DEMO.TXT", "QELTEXT.TXT", "ZUVERID.TXT"}) {
    if (std::string(name) != "QELTEXT.TXT") dir.Write(name, ReadLessonFile(name));
    TCheckReport report;
    CheckInto(name, report);
    EXPECT_EQ(report.Errors(), 0) << name << "\n" << Joined(Lines(report));
  }
}

}  // namespace
}  // namespace mero::testing
