// Record files: header layout, position-keyed scrambling, appending, long
// lines, damaged files, and the decoder sites use to read their student file.
#include "records/record_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "records/child_process.h"
#include "records/record_dump.h"
#include "records/temp_dir.h"

namespace mero {
namespace {

// Writes, appends to, reads and prints record files, and checks the bytes on disk. Such a file
// starts with a readable header, the bytes 13, 26, 0 and 4, and a kind byte; the lines after that
// are scrambled with a key that depends on each byte's offset in the file. TRecordFile creates,
// appends and reads back in pieces of up to 255 characters, while PrintRecordFile turns a whole
// file into text. A writer is closed, or its block ended, before the same file is looked at again.
const char* kHeader = "MERO Student File (The remaining data in this file is not user readable)";

TEST(RecordFile, NewFileStartsWithReadableHeaderEndBytesAndKind) {
  test::TempDir dir;
  TRecordFile file;
  ASSERT_EQ(file.CreateRecordFile(dir.File("S.DAT"), kHeader, 91), 0);
  ASSERT_EQ(file.WriteRecordLine("AB"), 0);
  file.Close();
  const std::string bytes = test::ReadFile(dir.File("S.DAT"));
  // The length 4 is given because the end bytes include a zero, which would otherwise cut the
  // string short. The last byte, 0x5b, is the kind 91 passed above.
  const std::string head = std::string(kHeader) + std::string("\r\x1a\0\x04", 4) + "\x5b";
  ASSERT_EQ(bytes.size(), head.size() + 4);
  EXPECT_EQ(bytes.substr(0, head.size()), head);
  std::string body = bytes.substr(head.size());
  EXPECT_NE(body, "AB\r\n");
  // Scrambling a second time at the same offset restores the text. Offsets count from the start of
  // the file, so the body begins at the header's length, not at 0.
  ScrambleAt(body, static_cast<std::uint32_t>(head.size()));
  EXPECT_EQ(body, "AB\r\n");
}

TEST(RecordFile, KeyDependsOnPosition) {
  std::string a(8, 'x');
  ScrambleAt(a, 100);
  // Equal letters at offsets 100 and 101 give different bytes. The byte at 101 is the same whether
  // it is scrambled alone or within a longer text, so any piece can be decoded if its offset is
  // known.
  EXPECT_NE(a[0], a[1]);
  std::string b(1, 'x');
  ScrambleAt(b, 101);
  EXPECT_EQ(a[1], b[0]);  // the same offset always gives the same byte
}

TEST(RecordFile, AppendWritesAfterLastLineWithoutNewHeader) {
  test::TempDir dir;
  const std::string path = dir.File("S.DAT");
  {
    TRecordFile file;
    // The file does not exist yet, so opening it for append creates it with this header and kind.
    ASSERT_EQ(file.OpenForAppend(path, kHeader, 91), 0);
    ASSERT_EQ(file.WriteRecordLine("first"), 0);
  }
  {
    TRecordFile file;
    // A different header and kind are passed on purpose: for an existing file they are ignored, as
    // the checks below show.
    ASSERT_EQ(file.OpenForAppend(path, "Other header", 7), 0);
    ASSERT_EQ(file.AppendRecordLine("second"), 0);
  }
  TRecordFile file;
  std::string header, line;
  std::uint8_t kind = 0;
  ASSERT_EQ(file.OpenRecordFile(path, header, kind), 0);
  EXPECT_EQ(header, kHeader);
  EXPECT_EQ(kind, 91);
  ASSERT_EQ(file.ReadRecordLine(line), 0);
  EXPECT_EQ(line, "first");
  ASSERT_EQ(file.ReadRecordLine(line), 0);
  EXPECT_EQ(line, "second");
  // Reading past the last line gives a nonzero result, which is how a reader finds the end.
  EXPECT_NE(file.ReadRecordLine(line), 0);
}

TEST(RecordFile, AppendPastFourGibibytesGoesAtTheEnd) {
  // A student file grown (or extended, as a hole) past 4 GiB: the line goes
  // at its end, not at the end's offset wrapped round onto the first lines.
  test::TempDir dir;
  const std::string path = dir.File("S.DAT");
  {
    TRecordFile file;
    ASSERT_EQ(file.OpenForAppend(path, kHeader, 91), 0);
    ASSERT_EQ(file.AppendRecordLine("first"), 0);
  }
  const std::string start = test::ReadFile(path);
  // The start is 84 bytes long: 72 of header, 5 of end bytes and kind, 7 for "first" and its line
  // end. The file is grown to 4 GiB + 80, so an end offset cut to 32 bits would be 80, and the new
  // line would overwrite the last 4 of those 84 bytes, where the comparison with start sees it.
  const off_t big = (off_t{1} << 32) + static_cast<off_t>(start.size()) - 4;
  // Growing a file this way normally leaves a hole that takes up no disk space. Where a file of
  // this size is refused, the test is skipped.
  if (::truncate(path.c_str(), big) != 0) GTEST_SKIP() << "no 4 GiB file here";
  {
    TRecordFile file;
    ASSERT_EQ(file.OpenForAppend(path, kHeader, 91), 0);
    ASSERT_EQ(file.AppendRecordLine("second"), 0);
  }
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // Growth of exactly 8 bytes, "second" and its line end, means that no second header was written.
  EXPECT_EQ(st.st_size, big + 8);
  std::ifstream in(path, std::ios::binary);
  // Only the first bytes and the last 8 are read, so that the 4 GiB between them never have to be
  // loaded.
  std::string head(start.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  EXPECT_EQ(head, start);
  in.seekg(big);
  std::string tail(8, '\0');
  in.read(tail.data(), 8);
  std::string plain = tail;
  // The key uses only the low 32 bits of the offset, here 80, although the line itself is placed
  // by the full offset.
  ScrambleAt(plain, static_cast<std::uint32_t>(big));
  EXPECT_EQ(plain, "second\r\n");
  ::unlink(path.c_str());
}

TEST(RecordFile, AppendNeverTruncatesAFileItCannotRead) {
  test::TempDir dir;
  const std::string path = dir.File("S.DAT");
  const std::string damaged = "lines of a file whose header was lost";
  test::WriteFile(path, damaged);
  TRecordFile file;
  // Refusing is the only way to keep the content: without a header the end of the data cannot be
  // told, and starting afresh would wipe out the lines.
  EXPECT_NE(file.OpenForAppend(path, kHeader, 91), 0);
  EXPECT_EQ(test::ReadFile(path), damaged);
  // Nor one that only holds a 4 somewhere, as any binary file does.
  const std::string binary("\x7f" "ELF\x02\x01\x04\x00\x5b\x03\x00\x3e", 12);
  test::WriteFile(path, binary);
  EXPECT_NE(file.OpenForAppend(path, kHeader, 91), 0);
  EXPECT_EQ(test::ReadFile(path), binary);
  test::WriteFile(path, "");  // an empty file is started afresh
  EXPECT_EQ(file.OpenForAppend(path, kHeader, 91), 0);
  file.Close();
  EXPECT_EQ(test::ReadFile(path).substr(0, 4), "MERO");
}

TEST(RecordFile, LongLineReadsBackAsTwoLines) {
  test::TempDir dir;
  TRecordFile out;
  ASSERT_EQ(out.CreateRecordFile(dir.File("L.DAT"), "H", 1), 0);
  // The 300 characters are written as one line. The split into 255 and 45 happens when reading, so
  // a caller that needs the whole line has to join the pieces.
  ASSERT_EQ(out.WriteRecordLine(std::string(255, 'a') + std::string(45, 'b')), 0);
  out.Close();
  TRecordFile in;
  std::string header, line;
  std::uint8_t kind = 0;
  ASSERT_EQ(in.OpenRecordFile(dir.File("L.DAT"), header, kind), 0);
  ASSERT_EQ(in.ReadRecordLine(line), 0);
  EXPECT_EQ(line, std::string(255, 'a'));
  ASSERT_EQ(in.ReadRecordLine(line), 0);
  EXPECT_EQ(line, std::string(45, 'b'));
}

TEST(RecordFile, DamagedFilesGiveErrorsNotCrashes) {
  struct Case {
    const char* what;
    std::string bytes;
    int openResult;
    int lines;
  };
  // The header ends only where 13, 26, 0 and 4 stand together and a kind byte follows; if one of
  // them is missing, opening gives 100. A file that stops right after the kind byte is valid and
  // has no lines, and a last line without its line end still counts as one. Lengths are given
  // because of the zero bytes.
  const Case cases[] = {
      {"empty file", "", 100, 0},
      {"header without its end", std::string(5000, 'h'), 100, 0},
      {"a 4 without the bytes before it", std::string("binary\x01\x04\x5bzz\r\n", 13), 100, 0},
      {"a 4 after 26 0 without 13", std::string("H\x1a\0\x04\x5bzz\r\n", 9), 100, 0},
      {"no kind byte", std::string("H\r\x1a\0\x04", 5), 100, 0},
      {"no body", std::string("H\r\x1a\0\x04\x5b", 6), 0, 0},
      {"body without line end", std::string("H\r\x1a\0\x04\x5bzzz", 9), 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::WriteFile(dir.File("X.DAT"), c.bytes);
    TRecordFile file;
    std::string header, line;
    std::uint8_t kind = 0;
    EXPECT_EQ(file.OpenRecordFile(dir.File("X.DAT"), header, kind), c.openResult);
    int lines = 0;
    while (file.IsOpen() && file.ReadRecordLine(line) == 0) ++lines;
    // Only the number of lines is checked, since the bytes in these bodies were never scrambled
    // and decode to nothing useful.
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(RecordFile, PrintDecodesStudentFileFixture) {
  std::ostringstream out, errors;
  ASSERT_EQ(PrintRecordFile(std::string(MERO_FIXTURES) + "/records/STUDENT.DAT", out, errors),
            0);
  // The printout is the header and then the decoded lines, each ended by a plain newline instead
  // of the CR LF in the file; the end bytes and the kind are left out.
  EXPECT_EQ(out.str(),
            std::string(kHeader) + "\n" +
                "DEMO,1.0,03/14/95,12,3,4,\"ANNA\"\n"
                "DEMO,1.0,03/15/95,7,2,5,\"BEN\",\"CLARA\"\n");
  EXPECT_EQ(errors.str(), "");
}

// A line of several long names is longer than the 255 characters a run's
// reader takes at a time; the printout shows it whole, on one line.
TEST(RecordFile, PrintShowsALongLineWhole) {
  test::TempDir dir;
  const std::string path = dir.File("S.DAT");
  // This line has 281 characters, so a cut at 255 would fall inside the long name and leave 26 for
  // a second piece.
  const std::string names = "LES,2.1,12/24/26,0,4,4,\"" + std::string(250, 'A') + "\",\"BEN\"";
  {
    TRecordFile file;
    ASSERT_EQ(file.CreateRecordFile(path, kHeader, 91), 0);
    ASSERT_EQ(file.WriteRecordLine(names), 0);
    // A short line after the long one shows that joining the pieces stops at the real line end.
    ASSERT_EQ(file.WriteRecordLine("next"), 0);
  }
  std::ostringstream out, errors;
  ASSERT_EQ(PrintRecordFile(path, out, errors), 0);
  EXPECT_EQ(out.str(), std::string(kHeader) + "\n" + names + "\nnext\n");
}

TEST(RecordFile, ReadOnlyFileIsStillRead) {
  test::TempDir dir;
  const std::string path = dir.File("S.DAT");
  {
    TRecordFile file;
    ASSERT_EQ(file.CreateRecordFile(path, kHeader, 91), 0);
    ASSERT_EQ(file.WriteRecordLine("kept"), 0);
  }
  ::chmod(path.c_str(), 0444);
  ::chmod(dir.Dir().c_str(), 0755);
  // Run as an ordinary user, for whom the missing write bits count.
  const auto codes = test::RunChildren(1, [&](int) {
    // Root may open a file whatever its mode, so the child first becomes an ordinary user. The
    // group is changed before the user, because afterwards the right to change it is gone. A child
    // is used since the change cannot be undone. The results tell failures apart: 3 for the change
    // of account, 1 for printing, 2 for wrong text.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
    std::ostringstream out, errors;
    if (PrintRecordFile(path, out, errors) != 0) return 1;
    return out.str() == std::string(kHeader) + "\nkept\n" ? 0 : 2;
  });
  EXPECT_EQ(codes, std::vector<int>{0});
}

TEST(RecordFile, PrintReportsMissingFile) {
  std::ostringstream out, errors;
  EXPECT_EQ(PrintRecordFile("/nonexistent/STUDENT.DAT", out, errors), 2);
  EXPECT_NE(errors.str().find("cannot read"), std::string::npos);
}

TEST(RecordFile, PrintSaysWhatAFileIsNot) {
  test::TempDir dir;
  // Plain text gets an extra hint to read it as it is; binary bytes get the same message without
  // the hint, and an empty file has its own.
  const struct {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"MERO91.DAT", "LAB-12,DEMO,1.0,03/14/95,12,3,4\r\n",
       " is not a record file: it has no record file header (it is a plain text file, to be read as "
       "it is)"},
      {"EMPTY.DAT", "", " is not a record file: it is empty"},
      {"BIN.DAT", std::string("\x01\x02\x00\x7F", 4), " is not a record file: it has no record file header"},
  };
  for (const auto& c : cases) {
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // printing starts.
    std::ofstream(dir.File(c.name), std::ios::binary) << c.bytes;
    std::ostringstream out, errors;
    EXPECT_NE(PrintRecordFile(dir.File(c.name), out, errors), 0) << c.name;
    EXPECT_EQ(errors.str(), "mero: " + dir.File(c.name) + c.message + "\n");
    // Nothing goes to the output stream on failure, not even a part of the header.
    EXPECT_EQ(out.str(), "");
  }
  std::ostringstream out, errors;
  EXPECT_NE(PrintRecordFile(dir.Dir(), out, errors), 0);
  EXPECT_EQ(errors.str(), "mero: " + dir.Dir() + " is a directory, not a record file\n");
}

TEST(RecordFile, PrintWritesTheLocaleCharset) {
  test::TempDir dir;
  const std::string path = dir.File("S.DAT");
  {
    TRecordFile file;
    ASSERT_EQ(file.CreateRecordFile(path, "H\x82", 91), 0);
    // The literal is split after \x90 because E is a hex digit and would be read as part of the
    // escape.
    ASSERT_EQ(file.WriteRecordLine("DEMO,\"REN\x90" "E\""), 0);
  }
  std::ostringstream utf8, ascii, errors;
  ASSERT_EQ(PrintRecordFile(path, utf8, errors, TCharset::Utf8), 0);
  ASSERT_EQ(PrintRecordFile(path, ascii, errors, TCharset::Ascii), 0);
  // The header is converted as well as the lines: byte 0x82 prints as é and 0x90 as É, and in
  // ASCII each falls back to its plain letter in the same case.
  EXPECT_EQ(utf8.str(), "Hé\nDEMO,\"RENÉE\"\n");
  EXPECT_EQ(ascii.str(), "He\nDEMO,\"RENEE\"\n");
}

}  // namespace
}  // namespace mero
