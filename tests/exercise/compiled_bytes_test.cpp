// The compiled file's bytes: small texts compiled to exact bytes (header,
// index, text area), the text rules of exercise files as they reach the
// compiled file, and the index reader's handling of other and damaged files.
#include "exercise/compiled_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "exercise/exercise_compiler.h"
#include "label_store_fixture.h"

namespace mero {
namespace {

using testing::ExerciseDir;

// Independent little-endian builder for expected files.
std::string Le32(std::int64_t v) {
  std::string s;
  // Lowest byte first, so 48 gives 30 00 00 00. The mask also lets negative values through for the
  // damage tests: -5 becomes fb ff ff ff.
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// One index entry as the file stores it: a length byte, the name without its colon, then a
// four-byte offset. That makes 5 bytes plus the name.
struct Entry {
  std::string name;
  std::int64_t offset;
};

// Joins header, entry count, index and text area without adjusting anything. Offsets must already
// count from the start of the file, and the closing nameless entry must be in the list, since it
// is counted like the others.
std::string ExpectedFile(const std::vector<Entry>& entries, const std::string& textArea) {
  std::string out = "MERO Exercise File\x1a";
  // The explicit length 2 keeps the leading zero byte; as a plain C string the literal would end
  // there and add nothing.
  out += std::string("\0\x04", 2);
  out += Le32(static_cast<std::int64_t>(entries.size()));
  for (const Entry& e : entries) out += static_cast<char>(e.name.size()) + e.name + Le32(e.offset);
  return out + textArea;
}

std::string Compile(const ExerciseDir& dir, const std::string& text) {
  dir.Write("L.TXT", text);
  TSilentCompileProgress progress;
  const std::string failure = CompileExerciseFile(dir.Path("L.TXT"), dir.Path("L.MTX"), progress);
  // A failed compile is recorded but does not stop the test, because the ASSERT macros cannot be
  // used in a function that returns a value.
  EXPECT_EQ(failure, "");
  return dir.Read("L.MTX");
}

// The index takes 25 + 3 * 6 + 5 = 48 bytes, so P starts at 48 (0x30). Its lines take 2 + 3 bytes,
// which puts Q at 53. Q has no lines, so R shares that offset, and R's empty line is one zero
// byte, giving the end entry 54, the file size.
TEST(CompiledBytes, ThreeLabelExampleIs54Bytes) {
  ExerciseDir dir;
  const std::string bytes = Compile(dir, ":P\r\nx\r\nyz\r\n:Q\r\n:R\r\n\r\n");
  const std::string golden = std::string(
      "MERO Exercise File\x1a\x00\x04"
      "\x04\x00\x00\x00"
      "\x01P\x30\x00\x00\x00"
      "\x01Q\x35\x00\x00\x00"
      "\x01R\x35\x00\x00\x00"
      "\x00\x36\x00\x00\x00"
      "\x01x\x02yz\x00",
      54);
  EXPECT_EQ(bytes.size(), 54u);
  EXPECT_EQ(bytes, golden);
}

struct BytesCase {
  const char* what;
  std::string text;
  std::vector<Entry> entries;  // offsets relative to the text area
  std::string textArea;
};

TEST(CompiledBytes, TextRulesReachTheCompiledFile) {
  const std::string line300 = std::string(300, 'w');
  const std::string label300 = ":" + std::string(299, 'n');
  // Each case ends with a nameless entry whose offset is the size of the text area. Tabs fill up
  // to the next multiple of three columns: "ab", tab, "c" becomes "ab c", and a tab before ":X"
  // gives three spaces and a length of 5. The 255-character limit includes a label's colon, which
  // leaves 254 for the name.
  const std::vector<BytesCase> cases = {
      {"empty text", "", {{"", 0}}, ""},
      {"lone LF line ends", ":A\nx\ny\n", {{"A", 0}, {"", 4}}, "\1x\1y"},
      {"CR alone and a last line without end", ":a\rx\r\nyy", {{"A", 0}, {"", 5}}, "\1x\2yy"},
      {"names in capitals, inner spaces kept", ":Chapter 2 - Offer\r\n",
       {{"CHAPTER 2 - OFFER", 0}, {"", 0}}, ""},
      {"trailing spaces of a label line", ":intro   \r\n", {{"INTRO", 0}, {"", 0}}, ""},
      {"comment lines are dropped", ":A\r\nx\r\n* note\r\ny\r\n", {{"A", 0}, {"", 4}}, "\1x\1y"},
      {"empty lines are stored", ":A\r\n\r\n\r\n", {{"A", 0}, {"", 2}}, std::string("\0\0", 2)},
      {"lone colon makes a nameless entry", ":A\r\nx\r\n:\r\ny\r\n",
       {{"A", 0}, {"", 2}, {"", 4}}, "\1x\1y"},
      {"indented label lines are text", ":A\r\n :X\r\n\t:X\r\n", {{"A", 0}, {"", 10}},
       "\3 :X\5   :X"},
      {"tabs and trailing blanks", ":A\r\nab\tc\r\n\t \t\r\n", {{"A", 0}, {"", 6}},
       std::string("\4ab c\0", 6)},
      {"300-character line keeps 255", ":A\r\n" + line300 + "\r\n", {{"A", 0}, {"", 256}},
       "\xff" + line300.substr(0, 255)},
      {"300-character label line keeps a 254-character name", label300 + "\r\n",
       {{std::string(254, 'N'), 0}, {"", 0}}, ""},
      {"character 26 ends the text", ":A\r\nx\r\n\x1a:B\r\ny\r\n", {{"A", 0}, {"", 2}}, "\1x"},
      {"text before the first label", "lost\r\n:A\r\nx\r\n", {{"A", 5}, {"", 7}}, "\4lost\1x"},
      {"only labels and comments", ":A\r\n*c\r\n:B\r\n:A\r\n",
       {{"A", 0}, {"B", 0}, {"A", 0}, {"", 0}}, ""},
  };
  for (const BytesCase& c : cases) {
    ExerciseDir dir;
    // 19 bytes of header text with character 26, 2 more bytes and the 4-byte count come before the
    // first entry.
    std::int64_t indexSize = 25;
    for (const Entry& e : c.entries) indexSize += 5 + static_cast<std::int64_t>(e.name.size());
    std::vector<Entry> absolute = c.entries;
    // Moves the table's offsets behind the index. With entries A and the nameless one the index
    // ends at 25 + 6 + 5 = 36, so relative offsets 0 and 4 become 36 and 40.
    for (Entry& e : absolute) e.offset += indexSize;
    EXPECT_EQ(Compile(dir, c.text), ExpectedFile(absolute, c.textArea)) << c.what;
  }
}

TEST(CompiledBytes, EmptyTextCompilesTo30Bytes) {
  ExerciseDir dir;
  const std::string bytes = Compile(dir, "");
  ASSERT_EQ(bytes.size(), 30u);
  EXPECT_EQ(bytes.substr(21, 4), Le32(1));
  // The only entry is the nameless one, and its offset 30 is the file size because the text area
  // is empty.
  EXPECT_EQ(bytes.substr(25), std::string("\0", 1) + Le32(30));
}

// ReadLabelIndex over bytes in memory.
std::string Load(const std::string& bytes, TLabelIndex& index) {
  TStringByteSource source(bytes);
  // The result is 0 for damaged bytes too, so a refusal shows only in the index being left empty.
  EXPECT_EQ(ReadLabelIndex(source, static_cast<std::int64_t>(bytes.size()), index), 0);
  return DumpLabelIndex(index);
}

TEST(CompiledIndex, LoadsEntriesInFileOrder) {
  TLabelIndex index;
  const std::string file = ExpectedFile({{"P", 48}, {"Q", 53}, {"R", 53}, {"", 54}},
                                        std::string("\1x\2yz\0", 6));
  EXPECT_EQ(Load(file, index), ":P 48\n:Q 53\n:R 53\n: 54\n");
}

// 18 header bytes and 12 more put the count at 30 and the first entry at 34. The entries take 6 +
// 5 bytes, so the text area starts at 45 and ends at 47.
TEST(CompiledIndex, ReadsTheOtherHeaderForm) {
  // Byte 18 is not 26: eleven bytes are skipped and the count is at offset 30.
  std::string file = "MERO Exercise File" + std::string("\x07" "0123456789A", 12) + Le32(2) +
                     "\x01" "A" + Le32(45) + std::string("\0", 1) + Le32(47) + "\1x";
  TLabelIndex index;
  EXPECT_EQ(Load(file, index), ":A 45\n: 47\n");
}

TEST(CompiledIndex, RefusesFilesThatAreNotCompiledExercises) {
  // 38 bytes: count at 21, P's length byte at 25, text area at 36. The damage cases below rely on
  // these positions.
  const std::string good = ExpectedFile({{"P", 36}, {"", 38}}, "\1x");
  struct Damage {
    const char* what;
    std::string bytes;
  };
  auto withCount = [&](std::int64_t n) { return good.substr(0, 21) + Le32(n) + good.substr(25); };
  auto withByte = [&](std::size_t at, char c) {
    std::string s = good;
    s[at] = c;
    return s;
  };
  // Most cases break one rule only. A count of 3 makes the reader take the two text bytes for
  // another entry, with no room for its offset. Name length 12 uses up all 12 bytes after the
  // length byte, again leaving no offset. In "offsets going back" the index ends at 42 and the
  // file at 46, so 44 and 42 are both in range and only their order is wrong.
  const std::vector<Damage> cases = {
      {"header differs in capitals", withByte(1, 'e')},
      {"header differs in the last byte", withByte(17, 'X')},
      {"shorter than the header", good.substr(0, 10)},
      {"entry count missing", good.substr(0, 23)},
      {"entry count 0", withCount(0)},
      {"negative entry count", withCount(-5)},
      {"entry count larger than the file can hold", withCount(0x7fffffff)},
      {"entry count one too many", withCount(3)},
      {"name length past the end", good.substr(0, 25) + "\xf0" "P"},
      {"index cut in an offset", good.substr(0, 29)},
      {"name longer than the rest of the file", withByte(25, 12)},
      {"offset past the end of the file", ExpectedFile({{"P", 36}, {"", 9999}}, "\1x")},
      {"offset inside the index", ExpectedFile({{"P", 3}, {"", 38}}, "\1x")},
      {"offsets going back", ExpectedFile({{"P", 44}, {"Q", 42}, {"", 46}}, "\1x\1y")},
      {"negative offset", ExpectedFile({{"P", -1}, {"", 38}}, "\1x")},
  };
  for (const Damage& d : cases) {
    TLabelIndex index;
    EXPECT_EQ(Load(d.bytes, index), "") << d.what;
    EXPECT_TRUE(index.Empty()) << d.what;
  }
  // The undamaged bytes must load, otherwise the refusals above would prove nothing.
  TLabelIndex index;
  EXPECT_EQ(Load(good, index), ":P 36\n: 38\n");
}

}  // namespace
}  // namespace mero
