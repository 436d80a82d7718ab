// Tests of TTextBuffer: terminator, capacity units, the size limit that drops
// old pages, Find, GetStr, word and character navigation.
#include "exercise/text_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mero {
namespace {

TTextBuffer Make(std::string_view text) {
  TTextBuffer b;
  b.Append(text);
  return b;
}

TEST(TextBufferStorage, NewBufferHoldsOnlyTheTerminator) {
  TTextBuffer b;
  EXPECT_EQ(b.Length(), 0);
  EXPECT_EQ(b.Size(), 2);
  EXPECT_EQ(b.Capacity(), 1024u);
  EXPECT_EQ(b.CharAt(0), 13);
  EXPECT_EQ(b.CharAt(1), 1);
  EXPECT_EQ(b.CharAt(5), 1);
  EXPECT_EQ(b.Data()[0], 13);
  EXPECT_EQ(b.Data()[1], 1);
}

TEST(TextBufferStorage, CapacityGrowsAndShrinksInWholeUnits) {
  TTextBuffer b;
  b.Append(std::string(1022, 'a'));
  EXPECT_EQ(b.Size(), 1024);
  EXPECT_EQ(b.Capacity(), 1024u);
  b.Append("b");
  EXPECT_EQ(b.Capacity(), 2048u);
  EXPECT_EQ(b.CharAt(1022), 'b');
  EXPECT_EQ(b.CharAt(1023), 13);
  b.Delete(0, 100);
  EXPECT_EQ(b.Capacity(), 1024u);
  b.Clear();
  EXPECT_EQ(b.Length(), 0);
  EXPECT_EQ(b.Capacity(), 1024u);
  b.Done();
  EXPECT_FALSE(b.HasBlock());
  EXPECT_EQ(b.Length(), 0);
  b.Append("again");  // a released buffer starts over from empty
  EXPECT_EQ(b.Text(), "again");
  EXPECT_EQ(b.CharAt(5), 13);
}

TEST(TextBufferEdit, InsertClampsAndKeepsTerminator) {
  TTextBuffer b = Make("held");
  b.Insert("X", 2);
  b.Insert("!", 999);  // past the end appends
  b.Insert("", 0);
  EXPECT_EQ(b.Text(), "heXld!");
  EXPECT_EQ(b.CharAt(6), 13);
  EXPECT_EQ(b.CharAt(7), 1);
}

TEST(TextBufferEdit, DeleteRefusesRangesThatTakeTheTerminator) {
  TTextBuffer b = Make("abcdef");
  b.Delete(4, 3);
  EXPECT_EQ(b.Text(), "abcdef");
  b.Delete(7, 1);
  EXPECT_EQ(b.Text(), "abcdef");
  b.Delete(1, 2);
  EXPECT_EQ(b.Text(), "adef");
  b.Delete(0, 4);
  EXPECT_EQ(b.Text(), "");
  EXPECT_EQ(b.CharAt(0), 13);
}

TEST(TextBufferEdit, AppendFromItselfAndOtherBuffers) {
  TTextBuffer a = Make("one ");
  TTextBuffer b = Make("two");
  a.AppendBuffer(b);
  a.AppendBuffer(a);
  EXPECT_EQ(a.Text(), "one twoone two");
  a.Append(a.Text().substr(0, 3));  // source inside the block being grown
  EXPECT_EQ(a.Text(), "one twoone twoone");
  TTextBuffer c;
  c.AppendStr(std::string(300, 'z'));  // a short string holds 255 bytes
  EXPECT_EQ(c.Length(), 255);
}

// A subclass sees Append through its Insert slot.
class CountingBuffer : public TTextBuffer {
 public:
  using TTextBuffer::Insert;
  void Insert(const char* bytes, uint32_t pos, uint32_t count) override {
    ++inserts;
    TTextBuffer::Insert(bytes, pos, count);
  }
  int inserts = 0;
};

TEST(TextBufferEdit, AppendGoesThroughVirtualInsert) {
  CountingBuffer b;
  b.AppendStr("a");
  b.Append("bc");
  TTextBuffer other = Make("d");
  b.AppendBuffer(other);
  EXPECT_EQ(b.inserts, 3);
  EXPECT_EQ(b.Text(), "abcd");
}

std::string Pages(int count, size_t pageLength) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    std::string page(pageLength - 2, static_cast<char>('a' + i));
    text += page + "^E";
  }
  return text;
}

TEST(TextBufferLimit, OverflowDropsTheOldestPage) {
  TTextBuffer b;
  b.Append(Pages(62, 1000));  // 62000 bytes in 62 pages
  ASSERT_EQ(b.Length(), 62000);
  b.Append(std::string(1000, 'N'));
  EXPECT_EQ(b.Length(), 62000);
  EXPECT_EQ(b.CharAt(0), 'b');  // page "a" and its separator are gone
  EXPECT_EQ(b.CharAt(b.Length() - 1), 'N');
  EXPECT_LE(b.Size(), TTextBuffer::kMaxSize);
  EXPECT_EQ(b.Capacity() % 1024, 0u);
}

TEST(TextBufferLimit, OverflowWithoutSeparatorClears) {
  TTextBuffer b;
  b.Append(std::string(62000, 'x'));
  b.Append(std::string(1000, 'N'));
  EXPECT_EQ(b.Text(), std::string(1000, 'N'));
}

TEST(TextBufferLimit, ExactLimitFitsAndHugeInsertIsCut) {
  TTextBuffer b;
  b.Append(std::string(TTextBuffer::kMaxSize - 2, 'x'));
  EXPECT_EQ(b.Size(), TTextBuffer::kMaxSize);
  EXPECT_EQ(b.CharAt(0), 'x');
  // More than a buffer can ever hold: the text is cleared and what fits is kept.
  b.Append(std::string(70000, 'y'));
  EXPECT_EQ(b.Size(), TTextBuffer::kMaxSize);
  EXPECT_EQ(b.CharAt(0), 'y');
}

TEST(TextBufferSearch, FindAndGetStr) {
  TTextBuffer b = Make("ab^Ecd^Eef");
  EXPECT_EQ(b.Find(0, "^E"), 2);
  EXPECT_EQ(b.Find(3, "^E"), 6);
  EXPECT_EQ(b.Find(7, "^E"), TTextBuffer::kNotFound);
  EXPECT_EQ(Make("plain").Find(0, "^E"), 63487);
  EXPECT_EQ(Make("ab").Find(0, "b\r"), TTextBuffer::kNotFound);  // terminator not searched
  EXPECT_EQ(b.GetStr(2, 4), "^Ecd");
  EXPECT_EQ(b.GetStr(8, 50), "ef");
  EXPECT_EQ(b.GetStr(10, 5), "");
  TTextBuffer big = Make(std::string(400, 'q'));
  EXPECT_EQ(big.GetStr(0, 1000).size(), 255u);
}

TEST(TextBufferWords, StripCodesAndRoundUp) {
  EXPECT_EQ(TTextBuffer::StripCodes("^Bbold^B and^"), "bold and");
  EXPECT_EQ(TTextBuffer::StripCodes("^^x"), "x");
  EXPECT_EQ(TTextBuffer::RoundUp(0, 1024), 0u);
  EXPECT_EQ(TTextBuffer::RoundUp(1, 1024), 1024u);
  EXPECT_EQ(TTextBuffer::RoundUp(1024, 1024), 1024u);
  EXPECT_EQ(TTextBuffer::RoundUp(25, 24), 48u);
  EXPECT_EQ(TTextBuffer::RoundUp(65535, 1024), 65536u);
}

struct WordCase {
  std::string text;
  uint32_t pos;
  std::string word;
};

TEST(TextBufferWords, WordAt) {
  const std::vector<WordCase> cases = {
      {"one two", 3, "one"},          // the space gives the word before it
      {"one two", 5, "two"},
      {"one two", 99, "two"},         // beyond the end: the last word
      {"x ^Bbold^B y", 2, "bold"},
      {"x ^Bbold^B y", 5, "bold"},
      {"x ^Bbold^B y", 9, "bold"},
      {"\rword", 0, ""},              // nothing at or before the CR
      {"\rword", 3, "word"},
      {"  ", 1, ""},
      {"", 0, ""},
      {"a-b", 1, "a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Make(c.text).WordAt(c.pos), c.word) << c.text << " @" << c.pos;
  }
}

struct NavCase {
  std::string text;
  uint32_t pos;
  uint16_t next, prev, prevWord, nextWord;
};

TEST(TextBufferWords, CharacterAndWordSteps) {
  const std::vector<NavCase> cases = {
      // text          pos next prev prevWord nextWord
      {"a^Bxy", 1, 4, 0, 0, 5},      // NextPos over ^B lands after x
      {"a^Bxy", 3, 4, 0, 0, 5},      // PrevPos right after ^B steps over it
      {"^Bxy", 2, 3, 0, 0, 4},       // a code at the very start
      {"ab", 2, 2, 1, 0, 2},         // at the end NextPos stays
      {"ab", 0, 1, 0, 0, 2},
      {"ab cd", 3, 4, 2, 2, 5},
      {"ab cd", 2, 3, 1, 0, 3},
      {"ab  cd", 5, 6, 4, 3, 6},
      {"", 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    TTextBuffer b = Make(c.text);
    EXPECT_EQ(b.NextPos(c.pos), c.next) << c.text << " @" << c.pos;
    EXPECT_EQ(b.PrevPos(c.pos), c.prev) << c.text << " @" << c.pos;
    EXPECT_EQ(b.PrevWordStart(c.pos), c.prevWord) << c.text << " @" << c.pos;
    EXPECT_EQ(b.NextWordStart(c.pos), c.nextWord) << c.text << " @" << c.pos;
  }
}

}  // namespace
}  // namespace mero
