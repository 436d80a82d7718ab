// One process checks lesson after lesson: what one lesson sets (variables,
// hypertext, a question set, its files) does not change the findings of the
// next, and a check writes nothing to the data directory or the screen.
#include "check_fixture.h"

#include <ctime>
#include <filesystem>
#include <iostream>

#include "exercise/exercise_compiler.h"

namespace mero::testing {
namespace {

TEST_F(CheckTest, EachLessonIsCheckedAsIfAlone) {
  // FIRST renames the Y button and defines :DEF; SECOND relies on neither.
  Write("FIRST.TXT",
        ":INTRO\nHi|:DEF\n:INTRO.NQ\nQ1\n:Q1\nx\n:Q1.Y\n:Q1.N\n:Q1.REPLACES\nY|Aye\n:Q1.NQ\nR[Q2...Q3],GOODBYE\n"
        ":Q2\ntwo\n:Q3\nthree\n:DEF\nd\n:GOODBYE\nbye\n");
  Write("SECOND.TXT", ":INTRO\nSee|:DEF\n:INTRO.NQ\nQ1\n:Q1\ny\n:Q1.Y\n:Q1.N\n:Q1.NQ\nQSET\n:GOODBYE\nbye\n");
  const std::vector<std::string> alone = Check("SECOND.TXT");
  TCheckReport both;
  CheckInto("FIRST.TXT", both);
  CheckInto("SECOND.TXT", both);
  std::vector<std::string> second;
  for (const std::string& line : Lines(both)) {
    if (line.rfind("SECOND.TXT", 0) == 0) second.push_back(line);
  }
  EXPECT_EQ(second, alone);
  EXPECT_EQ(alone.size(), 2u) << Joined(alone);  // :DEF missing, QSET outside a set
}

TEST_F(CheckTest, ACheckWritesNothingToTheDataDirectoryOrTheScreen) {
  std::filesystem::create_directory(dir.Path("DATA"));
  Write("MEROCONF", "SITE\n");
  Write("LESSON.TXT", ":ExerciseName\nLESSON\n:INTRO\nHi\n:INTRO.NQ\nQ1\n:Q1\nx\n:Q1.Y!\n:Q1.N\n:Q1.NQ\nGOODBYE\n"
                      ":GOODBYE\nbye\n");
  TConfigurationInput config = Config();
  config.meroVariable = dir.Root();
  std::ostringstream screen;
  std::streambuf* const saved = std::cout.rdbuf(screen.rdbuf());
  TCheckReport report;
  CheckExercise(dir.Path("LESSON.TXT"), config, report);
  std::cout.rdbuf(saved);
  EXPECT_EQ(report.Findings().size(), 0u) << Joined(Lines(report));
  EXPECT_EQ(screen.str(), "");
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path("DATA")));
}

// A file :TEXTFILES names outside the run's places is never compiled where it
// lies: until it is compiled the run stops there, and so the check says, at
// the line that names it, and leaves the directory as it was.
TEST_F(CheckTest, AFileNamedOutsideTheRunsPlacesIsNotCompiledForTheCheck) {
  ExerciseDir outside;
  outside.Write("LIB.TXT", ":LDEF\r\nA definition.\r\n");
  const std::string lesson = ":TEXTFILES\n" + outside.Path("LIB") + "\n:INTRO\nSee |:LDEF\n:INTRO.NQ\nGOODBYE\n:GOODBYE\nbye\n";
  const std::vector<std::string> found = CheckText(lesson);
  ASSERT_EQ(found.size(), 1u) << Joined(found);  // not also :LDEF, which LIB.TXT has
  EXPECT_TRUE(HasFinding(found, "LESSON.TXT:2: error: ", {"LIB.TXT is not compiled", "mero --compile"})) << Joined(found);
  EXPECT_FALSE(outside.Exists("LIB.MTX"));
  ASSERT_TRUE(CompileExerciseNow(outside.Path("LIB")).ok);
  EXPECT_EQ(CheckText(lesson), std::vector<std::string>{});
}

// A run whose part cannot be opened ends at the start: the check names each
// such :TEXTFILES line and nothing the run never meets (the part's labels
// as missing, the pages after them as unreached).
TEST_F(CheckTest, APartThatCannotBeOpenedIsTheOnlyFinding) {
  ExerciseDir elsewhere;  // beside the lesson is not where a run looks
  elsewhere.Write("PARTA.TXT", ":Q1\nGreen?\n:Q1.Y!\n:Q1.N\n:Q1.NQ\nQ2\n");
  Write("PARTB.TXT", ":Q2\nTwo |:NOPE\n:Q2.NQ\nGOODBYE\n");
  const std::string lesson = ":TEXTFILES\nPARTA\nPARTB\nPARTC\n:INTRO\nSee |:Q1DEF\n:INTRO.NQ\nQ1\n:GOODBYE\nbye\n";
  EXPECT_EQ(CheckText(lesson), (std::vector<std::string>{"LESSON.TXT:2: error: Could not find 'PARTA': a run ends here",
                                                         "LESSON.TXT:4: error: Could not find 'PARTC': a run ends here"}));
}

// A damaged compiled file is rebuilt from its text, which stays as it was;
// without a text the error names the compiled file, or the :TEXTFILES line
// that names it.
TEST_F(CheckTest, ADamagedCompiledFileIsRebuiltOrNamedWhereAnEditorOpensIt) {
  const std::string lesson = ":INTRO\nHi\n:INTRO.NQ\nQ9X\n:GOODBYE\nbye\n";
  Write("LESSON.TXT", lesson);
  const std::string text = dir.Read("LESSON.TXT");
  dir.Write("LESSON.MTX", "damaged");
  dir.Touch("LESSON.MTX", 100);
  const std::vector<std::string> found = Check("LESSON.TXT");
  EXPECT_TRUE(HasFinding(found, "LESSON.TXT:4: error: :Q9X does not exist")) << Joined(found);
  EXPECT_EQ(dir.Read("LESSON.TXT"), text);
  dir.Write("PART.MTX", "damaged");
  EXPECT_TRUE(HasFinding(Check("PART.MTX"), "PART.MTX: error: ", {"PART.MTX is not a usable compiled exercise file"}));
  const std::vector<std::string> named = CheckText(":TEXTFILES\nPART\n" + lesson);
  EXPECT_TRUE(HasFinding(named, "LESSON.TXT:2: error: ", {"PART.MTX is not a usable compiled exercise file"}))
      << Joined(named);
}

// A lesson named by its compiled file is the compiled lesson, as a run of it
// reads it, found at the lines of the text beside it; a newer text is not
// what such a run shows, and the check says so.
TEST_F(CheckTest, ALessonNamedByItsCompiledFileIsFoundAtTheLinesOfItsText) {
  Write("LESSON.TXT", ":INTRO\nHi|there\n:INTRO.NQ\nQ9X\n:GOODBYE\nbye\n");
  const std::vector<std::string> text = Check("LESSON.TXT");
  ASSERT_EQ(text.size(), 2u) << Joined(text);  // the joined words, :Q9X
  EXPECT_EQ(Check("LESSON.MTX"), text);
  dir.Write("LESSON.TXT", ":INTRO\r\nHi |there\r\n:INTRO.NQ\r\nGOODBYE\r\n:GOODBYE\r\nbye\r\n");
  dir.Touch("LESSON.TXT", 100);
  const std::vector<std::string> stale = Check("LESSON.MTX");
  EXPECT_TRUE(HasFinding(stale, "LESSON.TXT: warning: the text is newer than LESSON.MTX")) << Joined(stale);
  EXPECT_TRUE(HasFinding(stale, "LESSON.TXT:4: error: :Q9X does not exist")) << Joined(stale);
  // Saved in the same two seconds as the compile, as an edit right after it,
  // and so for a part named by its compiled file.
  const std::time_t even = std::time(nullptr) / 2 * 2 - 10;
  dir.SetTime("LESSON.MTX", even, 100000000);
  dir.SetTime("LESSON.TXT", even, 900000000);
  EXPECT_TRUE(HasFinding(Check("LESSON.MTX"), "LESSON.TXT: warning: the text is newer than LESSON.MTX"));
  Write("MAIN.TXT", ":TEXTFILES\nLESSON.MTX\n");
  EXPECT_TRUE(HasFinding(Check("MAIN.TXT"), "LESSON.TXT: warning: the text is newer than LESSON.MTX"));
  dir.SetTime("LESSON.TXT", even, 0);
  EXPECT_FALSE(HasFinding(Check("LESSON.MTX"), "LESSON.TXT: warning: the text is newer"));
}

// Exercises are reported in the order they are named, a site's own QELTEXT
// too, though every lesson opens it first.
TEST_F(CheckTest, ExercisesAreReportedInTheOrderNamed) {
  Write("QELTEXT.TXT", ReadLessonFile("QELTEXT.TXT") + ":_Extra\nSee|:NOPE\n");
  Write("LESSON.TXT", Lesson(":Q1\nx\n:Q1.NQ\nQ9X\n"));
  TCheckReport report;
  CheckInto("LESSON.TXT", report);
  CheckInto("QELTEXT.TXT", report);
  const std::vector<std::string> found = Lines(report);
  ASSERT_EQ(found.size(), 2u) << Joined(found);
  EXPECT_EQ(found[0].rfind("LESSON.TXT:8: error: ", 0), 0u) << Joined(found);
  EXPECT_EQ(found[1].rfind("QELTEXT.TXT:", 0), 0u) << Joined(found);
}

// A system exercise that is there but cannot be opened is that one error, as
// the run that stops on it says, not also "not found".
TEST_F(CheckTest, AnUnusableQeltextIsOneError) {
  std::filesystem::remove(dir.Path("QELTEXT.TXT"));
  dir.Write("QELTEXT.MTX", "damaged");
  const std::vector<std::string> found = CheckText(Lesson(":Q1\nx\n:Q1.NQ\nGOODBYE\n"));
  ASSERT_EQ(found.size(), 1u) << Joined(found);
  EXPECT_TRUE(HasFinding(found, "QELTEXT.MTX: error: ", {"is not a usable compiled exercise file"})) << Joined(found);
}

}  // namespace
}  // namespace mero::testing
