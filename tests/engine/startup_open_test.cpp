// Start-up: the exercise names of the command line, the opening of the
// exercises with :TEXTFILES, and the site's menu settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/loop_site.h"
#include "engine/startup.h"
#include "services/configuration.h"
#include "exercise/label_store.h"
#include "platform/temp_tree.h"
#include "services/program_end.h"

namespace mero::loop_test {
namespace {

TEST(ExerciseParameters, SkipsOptions) {
  using V = std::vector<std::string>;
  const struct {
    V args;
    V names;
  } cases[] = {
      {{"lesson"}, {"lesson"}},
      {{"lesson", "-x"}, {"lesson"}},
      {{"-MERO", "C:\\SITE", "LESSON"}, {"LESSON"}},
      {{"-mero", "site", "a", "b.txt"}, {"a", "b.txt"}},
      {{"-MERO"}, {}},
      {{"--console", "-"}, {}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ExerciseParameters(c.args), c.names);
}

int OpenCount(const std::string& base) {
  const auto paths = OpenExercisePaths();
  return static_cast<int>(std::count_if(paths.begin(), paths.end(), [&](const std::string& p) {
    return p.size() >= base.size() && p.compare(p.size() - base.size(), base.size(), base) == 0;
  }));
}

TEST(OpenExercises, TextFilesAreOpenedAfterTheCommandLineAndOnlyOnce) {
  TLoopSite site;
  site.Write("MAIN.TXT", ":TEXTFILES\nEXTRA\n\nMAIN\n:INTRO\nmain\n");
  site.Write("EXTRA.TXT", ":INTRO\nextra\n:ONLYEXTRA\nx\n");
  OpenExercises({"-MERO", site.Dir().string(), "main", "-q"});
  EXPECT_EQ(OpenCount("MAIN.MTX"), 1);
  EXPECT_EQ(OpenCount("EXTRA.MTX"), 1);
  const auto paths = OpenExercisePaths();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_NE(paths[0].find("MAIN.MTX"), std::string::npos);
  // The command line's file comes first, so its :INTRO wins.
  EXPECT_EQ(GetLabelLine(":INTRO", 1), "main");
  EXPECT_TRUE(LabelExists(":ONLYEXTRA"));
}

TEST(MenuSettings, ReadFromTheSiteFileWhichIsClosedAgain) {
  TLoopSite site;
  site.Write("MEROMENU.TXT", ":COPYDRIVES\nab\n:NOSHELL\n");
  ReadMenuSettings();
  EXPECT_EQ(CopyDrives(), "AB");
  EXPECT_FALSE(ShellAllowed());
  EXPECT_TRUE(OpenExercisePaths().empty());
}

TEST(MenuSettings, MissingSiteFileKeepsTheDefaults) {
  TLoopSite site;
  ReadMenuSettings();
  EXPECT_EQ(CopyDrives(), "");
  EXPECT_TRUE(ShellAllowed());
}

// A file named by :TEXTFILES with a full path or ".." that leads outside the
// run's places is used when compiled already, and never compiled there; one
// that stays inside them is compiled as usual.
TEST(OpenExercises, TextFilesOutsideTheRunsPlacesAreNeverCompiledThere) {
  TLoopSite site;
  testing::TempTree student;
  testing::TempTree other;
  testing::ScopedChdir inStudentDir(student.Root());
  other.File("GLOSS.TXT", ":GLOSS\r\nfrom outside\r\n");
  student.File("LOCAL.TXT", ":LOCAL\r\nlocal\r\n");
  student.Dir("sub");
  site.Write("SITEFILE.TXT", ":SITEFILE\nsite\n");
  const std::string outsideName = std::filesystem::path(other.Root()).filename().string();
  const struct {
    std::string named;
    bool compiles;
    std::string created;  // the compiled file it makes, or must not make
  } cases[] = {
      {other.Path("GLOSS"), false, other.Path("GLOSS.MTX")},
      {"../" + outsideName + "/GLOSS", false, other.Path("GLOSS.MTX")},
      {"sub/../LOCAL", true, student.Path("LOCAL.MTX")},
      {(site.Dir() / "SITEFILE").string(), true, (site.Dir() / "SITEFILE.MTX").string()},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    InitLabelStore();
    const std::string main = "MAIN" + std::to_string(++n);  // a fresh one, never a stale compile
    student.File(main + ".TXT", ":TEXTFILES\r\n" + c.named + "\r\n:INTRO\r\nmain\r\n");
    std::string message;
    try {
      OpenExercises({main});
    } catch (const ProgramEnd& end) {
      message = end.message;
    }
    EXPECT_EQ(std::filesystem::exists(c.created), c.compiles);
    if (c.compiles) {
      EXPECT_EQ(message, "");
    } else {
      EXPECT_NE(message.find("is not compiled"), std::string::npos) << message;
    }
  }
  // Compiled already (by whoever may write there): it is used as it is.
  InitLabelStore();
  ASSERT_TRUE(FindAndOpenExerciseFile(other.Path("GLOSS")));
  InitLabelStore();
  student.File("MAIN9.TXT", ":TEXTFILES\r\n" + other.Path("GLOSS") + "\r\n:INTRO\r\nmain\r\n");
  OpenExercises({"MAIN9"});
  EXPECT_EQ(GetLabelLine(":GLOSS", 1), "from outside");
}

// A student puts a MEROMENU (and a QELTEXT defining :COPYDRIVES) in the
// directory where the lesson starts, which is searched first: what the site's
// file in the configuration directory forbids stays forbidden; the student's
// file may only restrict further; without a site file it is the site file.
TEST(MenuSettings, TheWorkingDirectoryCannotLoosenTheSiteFile) {
  const struct {
    const char* what;
    const char* siteMenu;   // in the configuration directory; nullptr = none
    const char* localMenu;  // in the current directory; nullptr = none
    const char* drives;
    bool shell;
  } cases[] = {
      {"loosening refused", ":COPYDRIVES\na\n:NOSHELL\n", ":COPYDRIVES\n\n", "A", false},
      {"other drives refused", ":COPYDRIVES\na\n", ":COPYDRIVES\nabcd\n", "A", true},
      {"further restriction kept", ":COPYDRIVES\n\n", ":COPYDRIVES\nc\n:NOSHELL\n", "C", false},
      {"no site file: the local one", nullptr, ":COPYDRIVES\nb\n:NOSHELL\n", "B", false},
      {"no local file", ":NOSHELL\n", nullptr, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TLoopSite site;
    testing::TempTree student;
    testing::ScopedChdir inStudentDir(student.Root());
    if (c.siteMenu != nullptr) site.Write("MEROMENU.TXT", c.siteMenu);
    if (c.localMenu != nullptr) student.File("MEROMENU.TXT", c.localMenu);
    // Another open file defining :COPYDRIVES changes nothing either.
    student.File("QELTEXT.TXT", ":COPYDRIVES\r\n\r\n:INTRO\r\nx\r\n");
    ASSERT_TRUE(FindAndOpenExerciseFile("QELTEXT"));
    ReadMenuSettings();
    EXPECT_EQ(CopyDrives(), c.drives);
    EXPECT_EQ(ShellAllowed(), c.shell);
    EXPECT_EQ(OpenExercisePaths().size(), 1u) << "the site files are closed again";
  }
}

}  // namespace
}  // namespace mero::loop_test
