// CP437 conversion, the application palettes and static text wrapping.
#include <gtest/gtest.h>

#include "tui/cp437.h"
#include "tui/palette.h"
#include "tui/static_text.h"

namespace tui {
namespace {

// Tests three independent things that need no screen: the conversion between CP437 bytes and
// Unicode in both directions, the colour tables for each kind of screen, and the splitting of
// static text into lines. Each test compares results with a table of expected values.
TEST(Cp437, BoxBlockAndControlGlyphsRoundTrip) {
  const struct { unsigned char c; char32_t u; } cases[] = {
      {0xC9, U'╔'}, {0xCD, U'═'}, {0xBA, U'║'}, {0xDA, U'┌'}, {0xC4, U'─'}, {0xB0, U'░'}, {0xB1, U'▒'},
      {0xDB, U'█'}, {0xDC, U'▄'}, {0xDF, U'▀'}, {0xFE, U'■'}, {0x10, U'►'}, {0x11, U'◄'}, {0x18, U'↑'},
      {0x07, U'•'}, {0xF0, U'≡'}, {0x82, U'é'}, {'A', U'A'}, {0x7F, U'⌂'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.c), c.u) << int(c.c);
    EXPECT_EQ(UnicodeToCp437(c.u), c.c) << int(c.c);
  }
  // Coming back to the same number for 1 to 255 also proves that no two of these bytes share a
  // character. Byte 0 is left out.
  for (int i = 1; i < 256; ++i) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(i))), i);
  // A character outside CP437 gives -1, which no byte value can equal.
  EXPECT_EQ(UnicodeToCp437(U'\u4E2D'), -1);
}

TEST(AppPalette, ThreeVariantsWithTheLessonTextEntries) {
  // Entries 64..75 in colour, black-and-white and monochrome.
  const unsigned char color[] = {0x1E, 0x1B, 0x1A, 0x1F, 0x7E, 0x7B, 0x7A, 0x7F, 0x5E, 0x4F, 0x0F, 0x2F};
  const unsigned char bw[] = {0x07, 0x0F, 0x70, 0x70, 0x70, 0x7F, 0x7F, 0x7F, 0x7F, 0x4F, 0x0F, 0x70};
  const unsigned char mono[] = {0x07, 0x0F, 0x01, 0x09, 0x70, 0x70, 0x70, 0x70, 0x78, 0x4F, 0x0F, 0x70};
  const struct { ScreenKind kind; const unsigned char* want; } kinds[] = {
      {ScreenKind::Color, color}, {ScreenKind::BlackWhite, bw}, {ScreenKind::Monochrome, mono}};
  for (const auto& k : kinds) {
    const std::string& p = DefaultAppPalette(k.kind);
    // Must hold before the loop below, which reads up to p[74].
    ASSERT_EQ(p.size(), 75u);
    // Entries count from 1 and the string from 0, so entry 64 is p[63].
    for (int i = 0; i < 12; ++i) EXPECT_EQ(static_cast<unsigned char>(p[63 + i]), k.want[i]) << "entry " << 64 + i;
    for (char c : p) EXPECT_NE(c, 0);
  }
  // Dialog palette maps its 32 entries onto application entries 32..63.
  ASSERT_EQ(pal::kDialog.size(), 32u);
  // Index 9 is the tenth entry: 32 + 9 = 41.
  EXPECT_EQ(pal::kDialog[9], 41);  // button normal
}

TEST(StaticTextWrap, BreaksAtReturnsAndWordsAndCentresMarkedLines) {
  // "one two" fills width 7 exactly, and blanks at a break are dropped, even two of them. The \x03
  // literal is split because the "ce" of "centred" would otherwise be read as more hex digits.
  const struct {
    const char* text;
    int width;
    std::vector<std::pair<std::string, bool>> lines;
  } cases[] = {
      {"one two three", 7, {{"one two", false}, {"three", false}}},
      {"one\rtwo", 20, {{"one", false}, {"two", false}}},
      {"one\r\ntwo", 20, {{"one", false}, {"two", false}}},
      {"\x03" "centred\rplain", 20, {{"centred", true}, {"plain", false}}},
      {"abcdefghij", 4, {{"abcd", false}, {"efgh", false}, {"ij", false}}},
      {"word  next", 5, {{"word", false}, {"next", false}}},
      {"", 10, {}},
  };
  for (const auto& c : cases) {
    auto got = WrapStaticText(c.text, c.width);
    // Stops on a wrong count, as the loop indexes both lists.
    ASSERT_EQ(got.size(), c.lines.size()) << c.text;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.lines[i].first) << c.text;
      EXPECT_EQ(got[i].centred, c.lines[i].second) << c.text;
    }
  }
}

}  // namespace
}  // namespace tui
