// The directory facts kept for a run: case-blind lookups give what they give
// without them (exact spelling first, then the first case-insensitive match),
// each directory is read once, and the program's own changes are seen at once.
#include "platform/directory_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/file_info.h"
#include "platform/temp_tree.h"

namespace mero {
namespace {

using testing::TempTree;

class DirectoryFacts : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.File("Lessons/Demo.TXT", "x");
    tree.File("both/ABC");
    tree.File("both/abc");
    KeepDirectoryFacts(true);
  }
  void TearDown() override { KeepDirectoryFacts(false); }
  TempTree tree;
};

TEST_F(DirectoryFacts, LookupsGiveTheSameAnswersAndReadEachDirectoryOnce) {
  const std::string r = tree.Root();
  struct Case {
    std::string dos;
    std::string posix;
  };
  const Case cases[] = {
      {r + "\\LESSONS\\DEMO.TXT", r + "/Lessons/Demo.TXT"},
      {r + "\\lessons\\MISSING.TXT", r + "/Lessons/MISSING.TXT"},
      {r + "\\LESSONS\\OTHER.TXT", r + "/Lessons/OTHER.TXT"},
      {r + "\\both\\Abc", r + "/both/ABC"},
      {r + "\\both\\abc", r + "/both/abc"},
      {r + "\\NOPE\\X", r + "/NOPE/X"},
  };
  const long before = DirectoryReads();
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) EXPECT_EQ(PosixPathOf(c.dos), c.posix) << c.dos;
  }
  // The root (for LESSONS and NOPE), Lessons and both: once each, whatever
  // the number of lookups.
  EXPECT_EQ(DirectoryReads() - before, 3);
  TDosFile file;
  EXPECT_EQ(file.OpenRead(r + "\\LESSONS\\demo.txt"), 0);
  EXPECT_EQ(file.Path(), r + "/Lessons/Demo.TXT");
  EXPECT_EQ(file.OpenRead(r + "\\LESSONS\\GONE.TXT"), 2);
  EXPECT_EQ(file.OpenRead(r + "\\GONE\\X.TXT"), 3);
  EXPECT_EQ(DirectoryReads() - before, 3);
}

TEST_F(DirectoryFacts, FilesTheProgramMakesOrErasesAreSeenAtOnce) {
  const std::string dir = tree.Root() + "\\LESSONS\\";
  EXPECT_FALSE(PathExists(dir + "new.dat"));  // the directory is read now
  TDosFile made;
  ASSERT_EQ(made.Create(tree.Root() + "/Lessons/New.Dat"), 0);
  made.Close();
  // Found by another spelling: the listing read before was dropped.
  EXPECT_TRUE(PathExists(dir + "NEW.DAT"));
  EXPECT_EQ(PosixPathOf(dir + "new.dat"), tree.Root() + "/Lessons/New.Dat");
  ASSERT_EQ(ErasePath(dir + "NEW.DAT"), 0);
  EXPECT_FALSE(PathExists(dir + "new.dat"));
  EXPECT_EQ(PosixPathOf(dir + "new.dat"), tree.Root() + "/Lessons/new.dat");
  ASSERT_EQ(MakeDirectory(tree.Root() + "/Lessons/Sub"), 0);
  EXPECT_TRUE(PathIsDirectory(dir + "SUB"));
}

TEST_F(DirectoryFacts, WithoutThemEveryLookupLooksAgain) {
  KeepDirectoryFacts(false);
  const long before = DirectoryReads();
  PosixPathOf(tree.Root() + "\\both\\Abc");
  PosixPathOf(tree.Root() + "\\both\\Abc");
  EXPECT_EQ(DirectoryReads() - before, 2);
  // A file made behind the program's back is found by the next lookup.
  tree.File("both/Late.txt");
  EXPECT_EQ(PosixPathOf(tree.Root() + "\\both\\LATE.TXT"), tree.Root() + "/both/Late.txt");
}

}  // namespace
}  // namespace mero
