// The file helpers: SplitExtension, existence, time stamp and size, read-only
// attribute, opening for appending with the .$$$ probe, erasing, shared appends.
#include "services/file_helpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "services/fatal.h"
#include "services/io_errors.h"
#include "platform/file_info.h"
#include "platform/temp_tree.h"

namespace mero {
namespace {

using testing::TempTree;

TEST(SplitExtension, SplitsAtTheLastDotAfterTheLastSeparator) {
  struct Case {
    const char* name;
    const char* base;
    const char* ext;
  } cases[] = {
      {"c:\\ex.d\\lesson", "C:\\EX.D\\LESSON", ""},
      {"lesson.txt", "LESSON", ".TXT"},
      {".TXT", "", ".TXT"},
      {"a.b.c", "A.B", ".C"},
      {"dir.x/name", "DIR.X/NAME", ""},
      {"/tmp/Perf.pet", "/TMP/PERF", ".PET"},
      {"name.", "NAME", "."},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    // Both outputs start out filled, so the rows with an empty part show that SplitExtension
    // overwrites them instead of leaving or extending what was there.
    std::string base = "junk", ext = "junk";
    SplitExtension(c.name, base, ext);
    EXPECT_EQ(base, c.base) << c.name;
    EXPECT_EQ(ext, c.ext) << c.name;
  }
}

TEST(FileHelpers, ExistenceTimeAndSize) {
  TempTree tree;
  // Created in mixed case and then asked for as EX.TXT and ex.txt, so the checks hold only while
  // names match whatever their case.
  tree.File("Ex.TXT", "12345");
  tree.Dir("dir");
  EXPECT_TRUE(FileExists(tree.Path("EX.TXT")));
  EXPECT_FALSE(FileExists(tree.Path("none.txt")));
  EXPECT_FALSE(FileExists(tree.Path("dir")));
  EXPECT_FALSE(FileExists(""));
  EXPECT_EQ(FileSizeOf(tree.Path("ex.txt")), 5);
  // A missing file gives size 0 and no error, so a size of 0 does not tell a caller whether the
  // file is there.
  EXPECT_EQ(FileSizeOf(tree.Path("none.txt")), 0);
  // 0 is the answer for a missing file, so the stamp must differ from it before the comparison
  // with PathDosTime means anything.
  EXPECT_NE(FileTimeOf(tree.Path("ex.txt")), 0);
  EXPECT_EQ(FileTimeOf(tree.Path("ex.txt")), PathDosTime(tree.Path("Ex.TXT")));
  EXPECT_EQ(FileTimeOf(tree.Path("none.txt")), 0);
  EXPECT_TRUE(IsDirectory(tree.Path("DIR")));
  EXPECT_FALSE(IsDirectory(tree.Path("ex.txt")));
}

TEST(FileHelpers, ReadOnlyAttribute) {
  TempTree tree;
  tree.File("MERO91.DAT", "x");
  const std::string name = tree.Path("mero91.dat");
  EXPECT_FALSE(IsReadOnly(name));
  SetReadOnly(name, true);
  EXPECT_TRUE(IsReadOnly(name));
  TTextFile f;
  // 5 is the DOS code for access denied. Erasing must refuse too, although POSIX unlink asks for
  // write permission on the directory and not on the file.
  EXPECT_EQ(OpenTextWrite(f, name), 5);
  EXPECT_EQ(OpenTextForAppend(f, name), 5);
  EXPECT_EQ(EraseFile(name), 5);
  SetReadOnly(name, false);
  EXPECT_FALSE(IsReadOnly(name));
  EXPECT_FALSE(IsReadOnly(tree.Path("none")));
}

TEST(FileHelpers, OpenTextForAppendCreatesOrAppendsAndLeavesNoProbe) {
  TempTree tree;
  tree.Dir("data");
  const std::string name = tree.Path("data/Comment");
  TTextFile f;
  ASSERT_EQ(OpenTextForAppend(f, name), 0);  // missing: created
  f.WriteLine("first");
  f.Close();
  // The other spelling must reach the same file; otherwise "second" would land in a new file and
  // both checks below would fail.
  ASSERT_EQ(OpenTextForAppend(f, tree.Path("DATA/COMMENT")), 0);  // existing: appended
  f.WriteLine("second");
  f.Close();
  EXPECT_EQ(tree.Read("data/Comment"), "first\r\nsecond\r\n");
  // The two entries are the directory and Comment itself.
  EXPECT_EQ(tree.Entries(), 2);  // no .$$$ left behind
  EXPECT_EQ(CanCreateBeside(name), 0);
  EXPECT_EQ(tree.Entries(), 2);
  // 3 is the DOS code for path not found and 2 for file not found. OpenTextAppend gives 2 where
  // OpenTextForAppend would create the file.
  EXPECT_EQ(CanCreateBeside(tree.Path("nodir/X.DAT")), 3);
  EXPECT_EQ(OpenTextAppend(f, tree.Path("data/none")), 2);
  EXPECT_EQ(OpenTextRead(f, tree.Path("data/none")), 2);
}

// Whatever a student planted under the probe's name, the probe opens none of
// it: an outside file keeps its bytes and the planted entry stays as it was.
TEST(FileHelpers, TheProbeNeverOpensAPlantedEntry) {
  struct Case {
    const char* what;
    void (*plant)(const TempTree& tree);
  } cases[] = {
      {"link to an outside file",
       [](const TempTree& t) { symlink(t.Path("outside/precious").c_str(), t.Path("data/X.$$$").c_str()); }},
      {"dangling link",
       [](const TempTree& t) { symlink(t.Path("outside/new").c_str(), t.Path("data/X.$$$").c_str()); }},
      {"second name of an outside file",
       [](const TempTree& t) { link(t.Path("outside/precious").c_str(), t.Path("data/X.$$$").c_str()); }},
      {"file with contents", [](const TempTree& t) { t.File("data/X.$$$", "kept"); }},
  };
  for (const Case& c : cases) {
    // Each row needs its own tree, because all rows plant under the same name, X.$$$.
    TempTree tree;
    tree.File("outside/precious", "class history");
    tree.Dir("data");
    c.plant(tree);
    // The probe for X.DAT would be called X.$$$, which is taken here. An occupied name is no
    // error: the answer is still 0.
    EXPECT_EQ(CanCreateBeside(tree.Path("data/X.DAT")), 0) << c.what;
    // In the hard link row X.$$$ and precious are one file, so truncating or writing through the
    // planted name would show here.
    EXPECT_EQ(tree.Read("outside/precious"), "class history") << c.what;
    // Creating a file through the dangling link would make its target appear.
    EXPECT_FALSE(tree.Exists("outside/new")) << c.what;
    // symlink_status looks at the link itself; a plain exists on the path would follow the
    // dangling link and report false.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(tree.Path("data/X.$$$"))))
        << c.what;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Path("data")),
                            std::filesystem::directory_iterator()),
              1)
        << c.what << ": the probe is not left behind";
  }
}

TEST(FileHelpers, EraseAndSharedAppend) {
  TempTree tree;
  tree.File("X.$$$");
  EXPECT_EQ(EraseFile(tree.Path("x.$$$")), 0);
  EXPECT_EQ(EraseFile(tree.Path("x.$$$")), 2);
  // The first call creates the file and the second, in another case, adds to it. The caller passes
  // no line end: AppendWholeLine supplies the CR LF.
  EXPECT_EQ(AppendWholeLine(tree.Path("STUDENT.DAT"), "a,b"), 0);
  EXPECT_EQ(AppendWholeLine(tree.Path("student.dat"), "c,d"), 0);
  EXPECT_EQ(tree.Read("STUDENT.DAT"), "a,b\r\nc,d\r\n");
}

}  // namespace
}  // namespace mero
