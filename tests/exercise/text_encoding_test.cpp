// The encoding of an exercise text decided at compile time: a UTF-8 text and
// the code page 437 text it stands for compile to the same bytes, a code page
// 437 text is kept byte for byte, and every fallback is a warning naming its
// line.
#include "exercise/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercise/exercise_compiler.h"
#include "label_store_fixture.h"
#include "utf16_text.h"

namespace mero {
namespace {

using testing::ExerciseDir;
using testing::Utf16;

// Records the warnings a compile gives.
class TWarningsProgress : public TSilentCompileProgress {
 public:
  void Warn(const std::vector<std::string>& lines) override { warnings = lines; }
  std::vector<std::string> warnings;
};

struct Compiled {
  std::string bytes;
  std::vector<std::string> warnings;
};

Compiled CompileText(const std::string& text) {
  ExerciseDir dir;
  dir.Write("L.TXT", text);
  TWarningsProgress progress;
  EXPECT_EQ(CompileExerciseFile(dir.Path("L.TXT"), dir.Path("L.MTX"), progress), "");
  return {dir.Read("L.MTX"), progress.warnings};
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(TextEncoding, Utf8AndCodePage437CompileAlike) {
  const std::string block = std::string(TExerciseTextReader::kBufferSize - 1 - 3, 'x');
  const struct {
    const char* what;
    std::string text;     // as the author saved it
    std::string as437;    // the code page 437 text it must compile like
  } cases[] = {
      {"UTF-8 letters, signs and lines", ":A\r\nCafé ½ 20°C ├─┤ § ¶ \u00A0x\r\n",
       ":A\r\nCaf\x82 \xAB 20\xF8" "C \xC3\xC4\xB4 \x15 \x14 \xFFx\r\n"},
      {"code page 437 kept byte for byte", ":A\r\nCaf\x82 \xC9\xCD\xBB\r\n", ":A\r\nCaf\x82 \xC9\xCD\xBB\r\n"},
      {"ASCII alone is itself", ":A\r\nplain\r\n", ":A\r\nplain\r\n"},
      {"valid in both is read as UTF-8", ":A\r\n\xC3\xA9\r\n", ":A\r\n\x82\r\n"},
      {"one byte that is not UTF-8 makes it code page 437", ":A\r\né \x82\r\n",
       ":A\r\n\xC3\xA9 \x82\r\n"},
      {"a label in UTF-8", ":Café\r\nx\r\n", ":Caf\x82\r\nx\r\n"},
      {"byte order mark before a label", "\xEF\xBB\xBF:A\r\né\r\n", ":A\r\n\x82\r\n"},
      {"a long line is cut at 255 characters", ":A\r\n" + Repeat("é", 300) + "\r\n",
       ":A\r\n" + std::string(255, '\x82') + "\r\n"},
      {"nothing after character 26 is looked at", ":A\r\né\r\n\x1A\x82\x82", ":A\r\n\x82\r\n"},
      {"a character cut by the reader's block", ":A\n" + block + "é\n", ":A\n" + block + "\x82\n"},
      {"fallbacks", ":A\r\n“Hi” — 5€ Ã\r\n", ":A\r\n\"Hi\" -- 5EUR A\r\n"},
      // Saved as "Unicode" by an editor: UTF-16 with its mark, either byte order.
      {"UTF-16, low byte first", Utf16(":Café\r\nx ½ — 😀\r\n:B\nplain\n", true),
       ":Caf\x82\r\nx \xAB -- ?\r\n:B\nplain\n"},
      {"UTF-16, high byte first", Utf16(":Café\r\nx ½\r\n", false), ":Caf\x82\r\nx \xAB\r\n"},
      {"UTF-16 of ASCII alone", Utf16(":A\r\nplain\r\n", true), ":A\r\nplain\r\n"},
      {"UTF-16 over the reader's blocks", Utf16(":A\n" + block + "é\n" + block + "½\n", true),
       ":A\n" + block + "\x82\n" + block + "\xAB\n"},
      // Saved without the mark: the first characters' zero bytes tell it.
      {"UTF-16 without its mark, low byte first", Utf16(":Café\r\nx ½\r\n", true, false), ":Caf\x82\r\nx \xAB\r\n"},
      {"UTF-16 without its mark, high byte first", Utf16("* é\n:A\nplain\n", false, false), "* \x82\n:A\nplain\n"},
      {"UTF-16 cut: a lone surrogate and an odd last byte", Utf16(":A\nx\n", true) + "\x3D\xD8" + "y",
       ":A\nx\n\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompileText(c.text).bytes, CompileText(c.as437).bytes) << c.what;
  }
}

// A text named in other letters than it is saved under is named as saved.
TEST(TextEncoding, FallbackWarningsNameTheFileAsSpeltOnDisk) {
  ExerciseDir dir;
  dir.Write("week1.txt", ":A\r\n\u201Cx\u201D\r\n");
  TWarningsProgress progress;
  ASSERT_EQ(CompileExerciseFile(dir.Path("WEEK1.TXT"), dir.Path("WEEK1.MTX"), progress), "");
  ASSERT_EQ(progress.warnings.size(), 2u);
  EXPECT_EQ(progress.warnings[0], dir.Path("week1.txt") + " line 2: U+201C is not in code page 437; stored as '\"'");
}

TEST(TextEncoding, FallbacksAreWarningsNamingTheirLines) {
  const Compiled c = CompileText(":A\r\nno fallback é\r\n“quoted”\nx €\r€ and € again\n\n:B\r\n…\r\n");
  const std::vector<std::string> expected = {
      "L.TXT line 3: U+201C is not in code page 437; stored as '\"'",
      "L.TXT line 3: U+201D is not in code page 437; stored as '\"'",
      "L.TXT line 4: U+20AC is not in code page 437; stored as \"EUR\"",
      "L.TXT line 5: U+20AC is not in code page 437; stored as \"EUR\"",
      "L.TXT line 8: U+2026 is not in code page 437; stored as \"...\"",
  };
  ASSERT_EQ(c.warnings.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NE(c.warnings[i].find(expected[i]), std::string::npos) << c.warnings[i];
  }
  EXPECT_TRUE(CompileText(":A\r\nCafé\r\n").warnings.empty());
  EXPECT_TRUE(CompileText(":A\r\nCaf\x82\r\n").warnings.empty());
  // Comment lines never reach the compiled file, whatever their line ends;
  // a star later in a line makes no comment.
  const Compiled comments = CompileText("* Notes — later\r\n:A\r\n*TEST :A: 5€ => X\r* “quoted”\nx * €\n");
  ASSERT_EQ(comments.warnings.size(), 1u);
  EXPECT_NE(comments.warnings[0].find("L.TXT line 5: U+20AC"), std::string::npos) << comments.warnings[0];
}

TEST(TextEncoding, ManyFallbacksAreCounted) {
  std::string text = ":A\n";
  for (int i = 0; i < 30; ++i) text += "“\n";
  const Compiled c = CompileText(text);
  ASSERT_EQ(c.warnings.size(), kMaxFallbackWarnings + 1);
  EXPECT_NE(c.warnings.back().find("10 more characters not in code page 437"), std::string::npos)
      << c.warnings.back();
}

TEST(TextEncoding, SnifferDecidesOverBlocks) {
  const struct {
    std::vector<std::string> blocks;
    TTextEncoding encoding;
  } cases[] = {
      {{"ab", "c"}, TTextEncoding::Cp437},
      {{"caf\xC3", "\xA9"}, TTextEncoding::Utf8},
      {{"caf\xC3"}, TTextEncoding::Cp437},
      {{"caf\xC3\xA9", "\x82"}, TTextEncoding::Cp437},
      {{"caf\xC3\xA9\x1A", "\x82"}, TTextEncoding::Utf8},
  };
  for (const auto& c : cases) {
    TEncodingSniffer sniffer;
    for (const std::string& b : c.blocks) sniffer.See(b);
    EXPECT_EQ(sniffer.Encoding(), c.encoding) << c.blocks.front();
  }
}

}  // namespace
}  // namespace mero
