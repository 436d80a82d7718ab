// Exercise text lines: the physical line reader (line ends, character 26,
// long lines, a leading byte order mark), the normaliser (tabs, trailing
// spaces) and the line classes.
#include "exercise/exercise_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mero {
namespace {

// Feeds byte strings from memory through the line reader, and single lines through the normaliser
// and the classifier. ReadAll drains the reader until ReadLine returns false, then requires
// Error() to be 0, because false alone does not tell the end of the text from a failed read.
std::vector<std::string> ReadAll(const std::string& bytes) {
  TStringByteSource source(bytes);
  TExerciseTextReader reader(source);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(reader.Error(), 0);
  return lines;
}

struct ReaderCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(TextReader, SplitsPhysicalLines) {
  // CR LF is one line end, while LF CR is two and leaves an empty line between. Some literals are
  // split because a hex escape would swallow a following b or c as another digit. The case with a
  // zero byte gives its length, as the string would otherwise stop there.
  const std::vector<ReaderCase> cases = {
      {"empty file", "", {}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"CR alone", "a\rb\r", {"a", "b"}},
      {"LF alone is a line end", "a\nb\n", {"a", "b"}},
      {"mixed ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"unterminated last line", "a\r\nlast", {"a", "last"}},
      {"empty lines count", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"character 26 ends the text", "a\r\nb\x1a" "c\r\nd\r\n", {"a", "b"}},
      {"character 26 at a line start", "a\r\n\x1a" "b\r\n", {"a"}},
      {"other control bytes are kept", std::string("a\x01\x00z\r\n", 5), {std::string("a\x01\x00z", 4)}},
      {"a UTF-8 byte order mark at the start is dropped", "\xEF\xBB\xBF:INTRO\r\nx\r\n", {":INTRO", "x"}},
      {"the same bytes later are text", "a\r\n\xEF\xBB\xBF" "b\r\n", {"a", "\xEF\xBB\xBF" "b"}},
  };
  for (const ReaderCase& c : cases) {
    EXPECT_EQ(ReadAll(c.bytes), c.lines) << c.what;
  }
}

TEST(TextReader, LongLineKeepsItsFirst255Characters) {
  // The cut falls among the b's, at 200 + 55. The other 45 characters must be skipped up to the
  // line end, or they would turn up in place of "next".
  const std::string longLine = std::string(200, 'a') + std::string(100, 'b');
  const auto lines = ReadAll(longLine + "\r\nnext\r\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(200, 'a') + std::string(55, 'b'));
  EXPECT_EQ(lines[1], "next");
}

TEST(TextReader, LinesCrossingBufferBoundariesAreWhole) {
  // More than one 65530-byte buffer, with a CR LF pair split across the boundary.
  std::string bytes;
  std::vector<std::string> expected;
  // The changing lengths shift where line ends fall against the buffer boundaries, and the number
  // in each line makes a lost or repeated one show.
  for (int i = 0; bytes.size() < 3 * TExerciseTextReader::kBufferSize; ++i) {
    std::string line = "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 37), 'x');
    bytes += line + "\r\n";
    expected.push_back(line);
  }
  EXPECT_EQ(ReadAll(bytes), expected);
}

TEST(TextReader, ReportsReadErrors) {
  // A source that fails on its first call without giving a byte. The reader must return no line
  // and pass on the source's own code.
  class Failing : public TByteSource {
   public:
    int Read(char*, std::size_t, std::size_t& got) override {
      got = 0;
      return 100;
    }
  } source;
  TExerciseTextReader reader(source);
  std::string line;
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_EQ(reader.Error(), 100);
}

struct NormaliseCase {
  std::string in;
  std::string out;
};

TEST(TextNormalise, TabsGoToThreeColumnStopsAndTrailingSpacesGo) {
  // In the case of 254 a's, the tab needs one space to reach column 255, which is also the limit,
  // so the b is lost. That space is then a trailing one and goes too, leaving the 254 a's.
  const std::vector<NormaliseCase> cases = {
      {"\tx", "   x"},
      {"ab\tc", "ab c"},
      {"a\tb", "a  b"},
      {"abc\td", "abc   d"},
      {"\t\tx", "      x"},
      {"\t \t  ", ""},
      {"x   ", "x"},
      {"  x", "  x"},
      {"\t:X", "   :X"},
      {"a\t", "a"},
      {std::string(254, 'a') + "\tb", std::string(254, 'a') + " "},
      {std::string(250, 'a') + "\t\t\tb", std::string(255, 'a').replace(250, 5, "     ")},
  };
  for (const NormaliseCase& c : cases) {
    std::string line = c.in;
    NormaliseLine(line);
    // Trailing spaces of a cut line are removed as well.
    std::string expected = c.out;
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();
    EXPECT_EQ(line, expected) << "input: " << c.in;
    // A second pass must find no tab or trailing space left to change.
    NormaliseLine(line);
    EXPECT_EQ(line, expected) << "normalising twice changed: " << c.in;
  }
}

TEST(TextClassify, FirstCharacterDecides) {
  // Only the first column decides, so an indented colon or one later in the line makes plain text.
  // A colon alone is still a label, with an empty name.
  EXPECT_EQ(ClassifyLine(""), LineClass::Text);
  EXPECT_EQ(ClassifyLine(":INTRO"), LineClass::Label);
  EXPECT_EQ(ClassifyLine(":"), LineClass::Label);
  EXPECT_EQ(ClassifyLine("* note"), LineClass::Comment);
  EXPECT_EQ(ClassifyLine(" :X"), LineClass::Text);
  EXPECT_EQ(ClassifyLine("text: more"), LineClass::Text);
}

TEST(TextClassify, LabelNamesAreCapitalsOfTheWholeRest) {
  EXPECT_EQ(LabelNameOf(":intro"), "INTRO");
  EXPECT_EQ(LabelNameOf(":Chapter 2 - Offer"), "CHAPTER 2 - OFFER");
  EXPECT_EQ(LabelNameOf(":"), "");
  // Only a-z change: CP437 letters stay as they are.
  EXPECT_EQ(LabelNameOf(":\x84qu\x81"), "\x84QU\x81");
}

}  // namespace
}  // namespace mero
