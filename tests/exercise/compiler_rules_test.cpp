// The exercise compiler in use: when an exercise is compiled (time stamps,
// damaged or foreign compiled files), compiles that fail without harming the
// old compiled file, the --compile entry point and the progress display.
#include "exercise/exercise_compiler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "services/program_end.h"
#include "label_store_fixture.h"
#include "platform/temp_tree.h"

namespace mero {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ExerciseDir;

class CompilerRules : public ::testing::Test {
 protected:
  void SetUp() override { testing::StartClean(); }
  void TearDown() override { testing::StopClean(); }

  // Opens LESSON in a fresh store and gives line 1 of label A.
  std::string OpenAndReadA() {
    InitLabelStore();
    EXPECT_TRUE(FindAndOpenExerciseFile(dir.Path("LESSON")));
    return GetLabelLine("A", 1);
  }
  std::string FatalMessageOfOpening() {
    InitLabelStore();
    try {
      FindAndOpenExerciseFile(dir.Path("LESSON"));
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.kind, ProgramEnd::Kind::Fatal);
      return end.message;
    }
    ADD_FAILURE() << "no fatal end";
    return {};
  }

  ExerciseDir dir;
};

TEST_F(CompilerRules, CompilesWhenMissingOrOlderAndNotWhenEqual) {
  dir.Write("LESSON.TXT", ":A\r\nold\r\n");
  EXPECT_EQ(OpenAndReadA(), "old");
  ASSERT_TRUE(dir.Exists("LESSON.MTX"));

  // Equal time stamps: up to date, the changed text is not seen.
  dir.Write("LESSON.TXT", ":A\r\nnew\r\n");
  dir.Touch("LESSON.TXT", -100);
  dir.Touch("LESSON.MTX", -100);
  EXPECT_EQ(OpenAndReadA(), "old");
  EXPECT_EQ(dir.MTime("LESSON.MTX"), dir.MTime("LESSON.TXT"));

  // Compiled file older: compiled again.
  dir.Touch("LESSON.MTX", -200);
  EXPECT_EQ(OpenAndReadA(), "new");

  // The text saved again within the same two seconds as the compile (one DOS
  // time stamp for both): its finer time shows it is newer, so it is compiled.
  dir.Write("LESSON.TXT", ":A\r\nquick edit\r\n");
  const std::time_t even = (std::time(nullptr) - 100) / 2 * 2;
  dir.SetTime("LESSON.MTX", even, 100000000);
  dir.SetTime("LESSON.TXT", even, 900000000);
  EXPECT_EQ(OpenAndReadA(), "quick edit");

  // Text file gone: the compiled file is used as it is.
  std::remove(dir.Path("LESSON.TXT").c_str());
  EXPECT_EQ(OpenAndReadA(), "quick edit");
}

TEST_F(CompilerRules, EmptyTextIsCompiledOnceOnly) {
  dir.Write("LESSON.TXT", "");
  OpenAndReadA();
  EXPECT_EQ(dir.Read("LESSON.MTX").size(), 30u);
  dir.Touch("LESSON.TXT", -100);
  dir.Touch("LESSON.MTX", -100);
  const auto before = dir.MTime("LESSON.MTX");
  OpenAndReadA();
  EXPECT_EQ(dir.MTime("LESSON.MTX"), before);
}

TEST_F(CompilerRules, NamingTheCompiledFileUsesItWithoutCompiling) {
  dir.Write("LESSON.TXT", ":A\r\nold\r\n");
  OpenAndReadA();
  dir.Write("LESSON.TXT", ":A\r\nnew\r\n");
  dir.Touch("LESSON.MTX", -100);
  InitLabelStore();
  ASSERT_TRUE(FindAndOpenExerciseFile(dir.Path("lesson.mtx")));
  EXPECT_EQ(GetLabelLine("A", 1), "old");
}

TEST_F(CompilerRules, AnotherExtensionIsTheTextAndStillCompilesToMtx) {
  dir.Write("LESSON.DOC", ":A\r\nfrom doc\r\n");
  InitLabelStore();
  ASSERT_TRUE(FindAndOpenExerciseFile(dir.Path("lesson.doc")));
  EXPECT_EQ(GetLabelLine("A", 1), "from doc");
  EXPECT_TRUE(dir.Exists("LESSON.MTX"));
}

TEST_F(CompilerRules, ForeignOrDamagedCompiledFilesAreRebuilt) {
  dir.Write("LESSON.TXT", ":A\r\nright\r\n");
  OpenAndReadA();
  const std::string good = dir.Read("LESSON.MTX");
  const std::vector<std::pair<const char*, std::string>> damaged = {
      {"not an exercise file", "Just some other file\r\n"},
      {"header in small letters", "mero exercise file" + good.substr(18)},
      {"index cut short", good.substr(0, 28)},
      {"huge entry count", good.substr(0, 21) + "\xff\xff\xff\x7f" + good.substr(25)},
      {"no entries", good.substr(0, 21) + std::string(4, '\0') + good.substr(25)},
      {"offset past the end", good.substr(0, 28) + "\xff\xff\x00\x00" + good.substr(32)},
      {"empty file", ""},
  };
  for (const auto& [what, bytes] : damaged) {
    dir.Write("LESSON.MTX", bytes);
    dir.Touch("LESSON.TXT", -100);
    EXPECT_EQ(OpenAndReadA(), "right") << what;
    EXPECT_EQ(dir.Read("LESSON.MTX"), good) << what;
  }
}

TEST_F(CompilerRules, DamagedCompiledFileWithoutItsTextIsAClearFatalError) {
  dir.Write("LESSON.MTX", "MERO Exercise File\x1a\x00\x04\xff\xff\xff\x7f");
  const std::string message = FatalMessageOfOpening();
  EXPECT_THAT(message, HasSubstr("LESSON.MTX is not a usable compiled exercise file"));
  EXPECT_THAT(message, HasSubstr("LESSON.TXT could not be opened"));
}

// Messages name paths as the user wrote them, and a damaged compiled file
// named by itself names (and is rebuilt from) its text, not itself twice.
TEST_F(CompilerRules, MessagesNameThePathsAsWrittenAndTheTextOfADamagedCompiledFile) {
  std::filesystem::create_directories(dir.Path("site"));
  dir.Write("site/LES.MTX", "MERO Exercise File\x1a\x00\x04\xff\xff\xff\x7f");
  testing::ScopedChdir here(dir.Path(""));
  InitLabelStore();
  std::string message;
  try {
    FindAndOpenExerciseFile("site/LES.MTX");
  } catch (const ProgramEnd& end) {
    message = end.message;
  }
  EXPECT_TRUE(message.ends_with(
      "\r\n\r\nsite/LES.MTX is not a usable compiled exercise file and site/LES.TXT could not be "
      "opened to rebuild it"))
      << message;
  dir.Write("site/LES.TXT", ":A\r\nrebuilt\r\n");
  InitLabelStore();
  ASSERT_TRUE(FindAndOpenExerciseFile("site/LES.MTX"));
  EXPECT_EQ(GetLabelLine("A", 1), "rebuilt");
  InitLabelStore();
  message.clear();
  try {
    OpenExerciseFileOrFail("site/Les2");
  } catch (const ProgramEnd& end) {
    message = end.message;
  }
  EXPECT_TRUE(message.ends_with("\r\n\r\nCould not find 'site/Les2'")) << message;
}

TEST_F(CompilerRules, AReadOnlyCompiledFileIsReplacedByAWritableOne) {
  dir.Write("LESSON.TXT", ":A\r\nold\r\n");
  OpenAndReadA();
  chmod(dir.Path("LESSON.MTX").c_str(), 0444);
  dir.Write("LESSON.TXT", ":A\r\nnew\r\n");
  dir.Touch("LESSON.MTX", -100);
  try {
    EXPECT_EQ(OpenAndReadA(), "new");
  } catch (const ProgramEnd& end) {
    FAIL() << end.message;
  }
  struct stat st {};
  stat(dir.Path("LESSON.MTX").c_str(), &st);
  EXPECT_NE(st.st_mode & 0200, 0u);
}

// Appends to the text file while the first pass runs, so the second pass
// finds more text than the index was built for.
class TextChangingProgress : public TCompileProgress {
 public:
  explicit TextChangingProgress(std::string path) : path_(std::move(path)) {}
  void Create(const std::string&, std::int64_t) override {}
  // The text has two lines: the third advance is the second pass's first.
  void Advance(std::int64_t amount) override {
    if (amount == 0 || ++advances_ != 3) return;
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    std::fputs("more text\r\n", f);
    std::fclose(f);
  }
  void Close() override {}

 private:
  std::string path_;
  int advances_ = 0;
};

TEST_F(CompilerRules, AFailedCompileLeavesTheOldCompiledFileAndNoPartialOne) {
  dir.Write("LESSON.TXT", ":A\r\nold\r\n");
  OpenAndReadA();
  const std::string old = dir.Read("LESSON.MTX");
  dir.Write("LESSON.TXT", ":A\r\nnew\r\n");
  dir.Touch("LESSON.MTX", -100);
  const std::string textPath = dir.Path("LESSON.TXT");
  SetCompileProgressFactory([textPath] { return std::make_unique<TextChangingProgress>(textPath); });
  const std::string message = FatalMessageOfOpening();
  EXPECT_THAT(message, HasSubstr("while compiling"));
  EXPECT_THAT(message, HasSubstr("changed during the compile"));
  EXPECT_EQ(dir.Read("LESSON.MTX"), old);
  EXPECT_THAT(dir.Names(), ElementsAre("LESSON.MTX", "LESSON.TXT"));
}

TEST_F(CompilerRules, FailuresNameWhatFailed) {
  dir.Write("LESSON.TXT", ":A\r\nx\r\n");
  TSilentCompileProgress progress;
  EXPECT_THAT(CompileExerciseFile(dir.Path("LESSON.TXT"), dir.Path("NO-DIR/LESSON.MTX"), progress),
              HasSubstr("while compiling " + dir.Path("LESSON.TXT") + ", Cannot create "));
  EXPECT_THAT(CompileExerciseFile(dir.Path("MISSING.TXT"), dir.Path("MISSING.MTX"), progress),
              HasSubstr("Error 2-File not found, while compiling " + dir.Path("MISSING.TXT") +
                        ", Cannot open text file"));
  EXPECT_FALSE(dir.Exists("MISSING.MTX"));
}

TEST_F(CompilerRules, CompileNowIgnoresTimeStamps) {
  dir.Write("LESSON.TXT", ":A\r\nold\r\n");
  OpenAndReadA();
  dir.Write("LESSON.TXT", ":A\r\nnew\r\n");
  dir.Touch("LESSON.TXT", -100);  // the compiled file looks up to date
  const CompileOutcome outcome = CompileExerciseNow(dir.Path("lesson"));
  EXPECT_TRUE(outcome.ok) << outcome.message;
  EXPECT_THAT(outcome.compiledPath, HasSubstr("LESSON.MTX"));
  EXPECT_EQ(OpenAndReadA(), "new");
}

TEST_F(CompilerRules, CompileNowReportsFailures) {
  CompileOutcome outcome = CompileExerciseNow(dir.Path("NOPE"));
  EXPECT_FALSE(outcome.ok);
  EXPECT_THAT(outcome.message, HasSubstr("Could not find"));
  dir.Write("LESSON.MTX", "x");
  outcome = CompileExerciseNow(dir.Path("LESSON.MTX"));
  EXPECT_FALSE(outcome.ok);
  EXPECT_THAT(outcome.message, HasSubstr("is a compiled file"));
  EXPECT_EQ(dir.Read("LESSON.MTX"), "x");
}

// A text of the name that is there but no file to read is named as such, not
// as missing; a run of it says the same.
TEST_F(CompilerRules, AnEntryThatIsNoFileIsNamedAsSuch) {
  std::filesystem::create_directory(dir.Path("DIRLES.TXT"));
  ASSERT_EQ(mkfifo(dir.Path("PIPELES.TXT").c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {{"DIRLES", "it is a directory"},
                                                       {"pipeles", "it is not a regular file"}};
  for (const auto& [name, why] : cases) {
    const CompileOutcome outcome = CompileExerciseNow(dir.Path(name + ".TXT"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "Could not open '" + dir.Path(name + ".TXT") + "': " + why);
    try {
      OpenExerciseFileOrFail(dir.Path(name));
      ADD_FAILURE() << "no fatal end for " << name;
    } catch (const ProgramEnd& end) {
      EXPECT_THAT(end.message, HasSubstr("Could not open '" + dir.Path(name) + "': " + why));
    }
  }
}

TEST(CompileProgress, ConsoleShowsPercentagesEndingAt100) {
  ExerciseDir dir;
  std::string text;
  for (int i = 0; i < 500; ++i) text += ":L" + std::to_string(i) + "\r\nsome text\r\n";
  dir.Write("BIG.TXT", text);
  std::string shown;
  TConsoleCompileProgress progress([&](std::string_view s) { shown += s; });
  ASSERT_EQ(CompileExerciseFile(dir.Path("BIG.TXT"), dir.Path("BIG.MTX"), progress), "");

  const std::string title = "Compiling " + dir.Path("BIG.TXT");
  ASSERT_EQ(shown.compare(0, title.size(), title), 0);
  EXPECT_EQ(shown.substr(title.size(), 8), "  0%\b\b\b\b");
  ASSERT_GE(shown.size(), 9u);
  EXPECT_EQ(shown.substr(shown.size() - 9), "100%\b\b\b\b\n");
  // At most one draw per cell of the 100-cell bar (and the final one).
  const auto draws = std::count(shown.begin(), shown.end(), '%');
  EXPECT_LE(draws, 102);
  EXPECT_GE(draws, 50);
}

TEST(CompileProgress, BarDrawsOncePerCell) {
  TProgressBar bar(40, 10000);
  int draws = 0;
  int lastCells = -1;
  for (int i = 0; i < 10000; ++i) {
    if (!bar.Advance(1)) continue;
    ++draws;
    EXPECT_GT(bar.Cells(), lastCells);
    lastCells = bar.Cells();
  }
  EXPECT_LE(draws, 41);
  EXPECT_EQ(lastCells, 40);
  // A total smaller than the width still fills the bar.
  TProgressBar small(100, 3);
  small.Advance(0);
  small.Advance(5);
  EXPECT_EQ(small.Cells(), 100);
}

TEST(CompileProgress, DesktopWindowAndBarPlacement) {
  struct Case {
    int title, width, height;
    TProgressRect window;
  };
  const std::vector<Case> cases = {
      {10, 80, 23, {20, 11, 61, 16}},  // short titles get the 40-column minimum
      {50, 80, 23, {10, 11, 71, 16}},  // title + 10
      {90, 80, 23, {0, 11, 81, 16}},   // at most the desktop's width
      {10, 132, 48, {20, 24, 61, 29}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressWindowRect(c.title, c.width, c.height), c.window) << c.title;
  }
  EXPECT_EQ(ProgressBarRect(41), (TProgressRect{2, 2, 39, 3}));
}

}  // namespace
}  // namespace mero
