// TDosFile and TTextFile: result codes of opening, reading, writing, seeking and
// closing; the read-only attribute; DOS text lines.
#include "platform/dos_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/file_info.h"
#include "platform/temp_tree.h"
#include "platform/text_file.h"

namespace mero {
namespace {

using testing::TempTree;

// Drives the file classes against real files in a temporary tree and checks the DOS code that each
// step returns. Binary files are opened, moved through, cut and reopened; the contents are then
// read back through the tree helper, which does not use the classes under test. Files are often
// made under one spelling and opened under another, so the case-blind lookup is exercised along
// the way. The text tests build on the same tree and check how bytes become lines and lines become
// bytes.
TEST(DosFile, ReportsDosCodesForOpenFailures) {
  TempTree tree;
  tree.File("here.dat", "abc");
  tree.Dir("sub");
  TDosFile f;
  EXPECT_EQ(f.OpenRead(tree.Path("missing.dat")), 2);
  EXPECT_EQ(f.OpenRead(tree.Path("nodir/missing.dat")), 3);
  EXPECT_EQ(f.Create(tree.Path("nodir/new.dat")), 3);
  EXPECT_EQ(f.OpenRead(tree.Path("sub")), 5);  // a directory is not a file
  // A plain blocking open of a pipe for reading waits for a writer, and there is none here, so the
  // refusal has to come without such a wait.
  ASSERT_EQ(mkfifo(tree.Path("pipe").c_str(), 0644), 0);
  EXPECT_EQ(f.OpenRead(tree.Path("PIPE")), 5);   // nor is a pipe, and opening it does not hang
  EXPECT_EQ(f.Append(tree.Path("missing.dat")), 2);
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(f.Close(), 103);
  char c;
  EXPECT_EQ(f.ReadExact(&c, 1), 103);
  EXPECT_EQ(f.Write("x"), 103);
}

// The steps share one file position, so their order matters. After Seek(4), three bytes bring it
// to 7 and leave "789" for the short read. From 8 only two bytes remain, so an exact read of three
// fails with 100. Truncate cuts at the current position, here 5.
TEST(DosFile, ReadsWritesSeeksAndSizes) {
  TempTree tree;
  TDosFile f;
  ASSERT_EQ(f.Create(tree.Path("Rec.DAT")), 0);
  EXPECT_EQ(f.Write("0123456789"), 0);
  std::int64_t pos = -1, size = -1;
  EXPECT_EQ(f.Position(pos), 0);
  EXPECT_EQ(pos, 10);
  EXPECT_EQ(f.Seek(4), 0);
  char buf[8] = {};
  EXPECT_EQ(f.ReadExact(buf, 3), 0);
  EXPECT_EQ(std::string(buf, 3), "456");
  std::size_t got = 0;
  EXPECT_EQ(f.Read(buf, 8, got), 0);  // short read at the end is not an error
  EXPECT_EQ(got, 3u);
  EXPECT_EQ(f.Seek(8), 0);
  EXPECT_EQ(f.ReadExact(buf, 3), 100);  // ReadExact past the end
  EXPECT_EQ(f.Seek(5), 0);
  EXPECT_EQ(f.Truncate(), 0);
  EXPECT_EQ(f.Size(size), 0);
  EXPECT_EQ(size, 5);
  EXPECT_EQ(f.Close(), 0);

  // Opened by another spelling, read-only access: writes are refused.
  ASSERT_EQ(f.OpenRead(tree.Root() + "\\rec.dat"), 0);
  EXPECT_EQ(f.Path(), tree.Path("Rec.DAT"));
  EXPECT_NE(f.Write("x"), 0);
  EXPECT_EQ(f.Close(), 0);
  EXPECT_EQ(tree.Read("Rec.DAT"), "01234");

  ASSERT_EQ(f.Append(tree.Path("REC.dat")), 0);
  EXPECT_EQ(f.Write("AB"), 0);
  f.Close();
  EXPECT_EQ(tree.Read("Rec.DAT"), "01234AB");
}

// The mode bits alone would not give these codes: root passes the kernel's permission check, and
// on POSIX systems unlinking a file depends on its directory, not on the file's own mode. The
// attribute therefore has to be tested before a file is opened for writing or erased.
TEST(DosFile, ReadOnlyAttributeRefusesWritesForEveryUser) {
  TempTree tree;
  tree.File("Perf.PET", "1\r\n");
  const std::string name = tree.Path("PERF.PET");
  EXPECT_FALSE(PathIsReadOnly(name));
  ASSERT_EQ(SetPathReadOnly(name, true), 0);
  EXPECT_TRUE(PathIsReadOnly(name));
  TDosFile f;
  EXPECT_EQ(f.Create(name), 5);
  EXPECT_EQ(f.OpenUpdate(name), 5);
  EXPECT_EQ(f.Append(name), 5);
  EXPECT_EQ(ErasePath(name), 5);
  EXPECT_EQ(f.OpenRead(name), 0);  // reading is fine
  f.Close();
  ASSERT_EQ(SetPathReadOnly(name, false), 0);
  EXPECT_FALSE(PathIsReadOnly(name));
  EXPECT_EQ(f.Create(name), 0);
  f.Close();
  EXPECT_EQ(ErasePath(name), 0);
  EXPECT_FALSE(PathExists(name));
  EXPECT_FALSE(PathIsReadOnly(name));  // missing: false
  EXPECT_EQ(ErasePath(name), 2);
}

TEST(DosFile, FileFactsOfDirectoryEntries) {
  TempTree tree;
  tree.File("a/B.txt", "12345");
  std::int64_t size = 0;
  EXPECT_EQ(PathSize(tree.Path("A/b.TXT"), size), 0);
  EXPECT_EQ(size, 5);
  EXPECT_TRUE(PathIsDirectory(tree.Path("A")));
  EXPECT_FALSE(PathIsDirectory(tree.Path("A/B.TXT")));
  EXPECT_TRUE(PathIsFile(tree.Path("A/B.TXT")));
  // 0 can stand for a missing file because the earliest packed time is 33 << 16.
  EXPECT_EQ(PathDosTime(tree.Path("A/none")), 0);
  EXPECT_EQ(RenamePath(tree.Path("A/B.TXT"), tree.Path("A/C.TXT")), 0);
  EXPECT_TRUE(tree.Exists("a/C.TXT"));
  EXPECT_EQ(MakeDirectory(tree.Path("NEW")), 0);
  EXPECT_TRUE(PathIsDirectory(tree.Path("new")));
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

// CR LF counts as one line end, but LF CR as two, so "a\n\rb" has an empty line in the middle. A
// last line without an end still counts, while an end at the very end of the text adds no empty
// line. The literals are split after \x1a because a following c or a would be read as part of the
// hex escape.
TEST(TextFile, LinesEndAtCrLfCrOrLfAndByte26EndsTheText) {
  const LineCase cases[] = {
      {"empty", "", {}},
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"cr", "a\rb\r", {"a", "b"}},
      {"lf", "a\nb\n", {"a", "b"}},
      {"mixed", "a\r\n\rb\n\nc", {"a", "", "b", "", "c"}},
      {"no end", "last", {"last"}},
      {"lf cr is two ends", "a\n\rb", {"a", "", "b"}},
      {"eof byte", "a\r\nb\x1a" "c\r\n", {"a", "b"}},
      {"eof byte first", "\x1a" "abc", {}},
      {"cp437 bytes", "\x81\xe1\r\n", {"\x81\xe1"}},
  };
  TempTree tree;
  for (const LineCase& c : cases) {
    tree.File("t.txt", c.bytes);
    TTextFile f;
    ASSERT_EQ(f.OpenRead(tree.Path("t.txt")), 0);
    std::vector<std::string> got;
    std::string line;
    // Starts at -1 so that the 0 checked below must have been set by ReadLine, even for the empty
    // file.
    int result = -1;
    while (f.ReadLine(line, result)) got.push_back(line);
    EXPECT_EQ(result, 0) << c.name;
    EXPECT_TRUE(f.AtEnd()) << c.name;
    EXPECT_EQ(got, c.lines) << c.name;
  }
}

// The limit is 255 bytes unless the caller passes another. The cut-off rest must be consumed too,
// or the next call would return the remaining 45 x's instead of the y's.
TEST(TextFile, LongLinesKeepTheirFirstBytesAndSkipTheRest) {
  TempTree tree;
  const std::string longLine(300, 'x');
  // Long enough to cross the read buffer, so the skip spans refills.
  const std::string huge(20000, 'y');
  tree.File("t.txt", longLine + "\r\n" + huge + "\nend");
  TTextFile f;
  ASSERT_EQ(f.OpenRead(tree.Path("T.TXT")), 0);
  std::string line;
  int result = 0;
  ASSERT_TRUE(f.ReadLine(line, result));
  EXPECT_EQ(line, std::string(255, 'x'));
  ASSERT_TRUE(f.ReadLine(line, result, 6));
  EXPECT_EQ(line, "yyyyyy");
  ASSERT_TRUE(f.ReadLine(line, result));
  EXPECT_EQ(line, "end");
  EXPECT_FALSE(f.ReadLine(line, result));
}

TEST(TextFile, WritesLinesWithCrLf) {
  TempTree tree;
  TTextFile f;
  ASSERT_EQ(f.Create(tree.Path("out.txt")), 0);
  EXPECT_EQ(f.WriteLine("one"), 0);
  EXPECT_EQ(f.Write("tw"), 0);
  EXPECT_EQ(f.WriteLine("o"), 0);
  EXPECT_EQ(f.Close(), 0);
  ASSERT_EQ(f.Append(tree.Path("OUT.TXT")), 0);
  EXPECT_EQ(f.WriteLine(""), 0);
  f.Close();
  EXPECT_EQ(tree.Read("out.txt"), "one\r\ntwo\r\n\r\n");
  std::string line;
  int result = 0;
  // ReadLine returns false both at the end of the text and on failure; only the result code, 0 or
  // 103, tells them apart.
  EXPECT_FALSE(f.ReadLine(line, result));
  EXPECT_EQ(result, 103);
}

}  // namespace
}  // namespace mero
