// One process checks lesson after lesson: what one lesson sets (variables,
// hypertext, a question set, its files) does not change the findings of the
// next, and a check writes nothing to the data directory or the screen.
#include "check_fixture.h"

#include <filesystem>
#include <iostream>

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

}  // namespace
}  // namespace mero::testing
