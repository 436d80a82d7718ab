// DOS spellings to POSIX paths: separators, drive prefixes, case-blind lookup,
// missing components, joining and full-path expansion.
#include "platform/dos_path.h"

#include <gtest/gtest.h>

#include "platform/temp_tree.h"

namespace mero {
namespace {

using testing::ScopedChdir;
using testing::TempTree;

// Checks how DOS names become POSIX names, using a small tree with mixed-case entries. The fixture
// builds a new tree for each of its tests, so directories added by one are not seen by another.
// Lookup keeps the shape of the name and corrects only the spelling of what exists, while
// expansion also applies a base directory and folds the dots away. JoinPath and UpperAscii are
// checked as plain text functions.
class DosPathTest : public ::testing::Test {
 protected:
  // ABC and abc side by side need a case-sensitive file system; elsewhere the second would name
  // the first.
  void SetUp() override {
    tree.File("Lessons/Demo.TXT", "x");
    tree.File("both/ABC");
    tree.File("both/abc");
    tree.File("only/MixedCase.Dat");
  }
  TempTree tree;
};

// Once a component is not found, the rest stays as spelt, with only the separators changed. "Abc"
// matches both files when case is ignored and gets ABC, since 'A' sorts before 'a'. The name with
// a zero byte needs its explicit length of 3, or the literal would end at "A".
TEST_F(DosPathTest, ResolvesEachComponentCaseBlindExactFirst) {
  const std::string r = tree.Root();
  struct Case {
    std::string dos;
    std::string posix;
  } cases[] = {
      {r + "\\LESSONS\\DEMO.TXT", r + "/Lessons/Demo.TXT"},
      {r + "/lessons/demo.txt", r + "/Lessons/Demo.TXT"},
      {r + "\\Lessons/demo.TXT", r + "/Lessons/Demo.TXT"},
      {r + "\\\\LESSONS\\\\DEMO.TXT", r + "/Lessons/Demo.TXT"},   // doubled separators
      {r + "\\LESSONS\\NEW.TXT", r + "/Lessons/NEW.TXT"},         // new file as spelt
      {r + "\\MISSING\\Sub\\File", r + "/MISSING/Sub/File"},       // missing keeps spelling
      {r + "\\LESSONS\\", r + "/Lessons/"},                        // trailing separator kept
      {r + "\\both\\ABC", r + "/both/ABC"},                        // exact match wins
      {r + "\\both\\abc", r + "/both/abc"},
      {r + "\\both\\Abc", r + "/both/ABC"},                        // else first in byte order
      {r + "\\ONLY\\MIXEDCASE.DAT", r + "/only/MixedCase.Dat"},
      {r + "\\lessons\\..\\LESSONS\\demo.txt", r + "/Lessons/../Lessons/Demo.TXT"},
      {"C:" + r + "\\LESSONS\\DEMO.TXT", r + "/Lessons/Demo.TXT"},  // drive dropped
      {"", ""},
      {std::string("A\0B", 3), ""},
      {"A:", "."},
  };
  for (const Case& c : cases) EXPECT_EQ(PosixPathOf(c.dos), c.posix) << c.dos;
}

TEST_F(DosPathTest, RelativeNamesAreLookedUpFromTheCurrentDirectory) {
  // Being a local, this is destroyed before the fixture's tree, so the process has left the
  // directory when it is removed.
  ScopedChdir in(tree.Root());
  EXPECT_EQ(PosixPathOf("LESSONS\\DEMO.TXT"), "Lessons/Demo.TXT");
  EXPECT_EQ(PosixPathOf("c:lessons\\demo.txt"), "Lessons/Demo.TXT");
  EXPECT_EQ(PosixPathOf(".\\LESSONS"), "./Lessons");
  EXPECT_EQ(PosixPathOf("NEWFILE.DAT"), "NEWFILE.DAT");
}

// No separator follows a drive colon: "C:/A.TXT" would mean the root of the drive, not its current
// directory.
TEST(DosPath, JoinPutsOneSeparatorBetween) {
  struct Case {
    const char* dir;
    const char* name;
    const char* joined;
  } cases[] = {
      {"", "A.TXT", "A.TXT"},      {"/x", "A.TXT", "/x/A.TXT"},  {"/x/", "A.TXT", "/x/A.TXT"},
      {"X\\", "A.TXT", "X\\A.TXT"}, {"C:", "A.TXT", "C:A.TXT"},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinPath(c.dir, c.name), c.joined);
}

// From a/b/c, "..\.." climbs two levels to a/. Climbing above the root stays at "/", and
// directories that do not exist keep their spelling and still get the slash.
TEST_F(DosPathTest, ExpandsDirectoriesToFullPathsWithTrailingSlash) {
  tree.Dir("a/b/c");
  tree.Dir("Site");
  const std::string r = tree.Root();
  struct Case {
    std::string dir;
    std::string base;
    std::string full;
  } cases[] = {
      {"site", r, r + "/Site/"},
      {"..\\..", r + "/a/b/c", r + "/a/"},
      {"..\\..\\", r + "/a/b/c", r + "/a/"},
      {"", r + "/a/b", r + "/a/b/"},
      {".", r + "/a", r + "/a/"},
      {r + "\\A\\.\\B\\..\\B", "", r + "/a/b/"},
      {"C:\\", "", "/"},
      {"\\..\\..", "", "/"},
      {"New\\Dir", r, r + "/New/Dir/"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandDirectory(c.dir, c.base), c.full) << c.dir << " in " << c.base;

  ScopedChdir in(r + "/a");
  EXPECT_EQ(ExpandDirectory("B\\C"), r + "/a/b/c/");
  EXPECT_EQ(ExpandPath("..\\site\\X.DAT"), r + "/Site/X.DAT");
  EXPECT_EQ(CurrentDirectory(), r + "/a/");
}

// '{' is the byte right after 'z', so it catches a range check that is one too wide.
TEST(DosPath, UpperAsciiLeavesOtherBytes) {
  EXPECT_EQ(UpperAscii("abz-AZ\x81\xe1{"), "ABZ-AZ\x81\xe1{");
}

}  // namespace
}  // namespace mero
