// Tests of RenderRows: console rows of laid-out text, plain and with ANSI styles.
#include "format/render_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mero {
namespace {

TTextBuffer Text(const std::string& s) {
  TTextBuffer b;
  b.Append(s);
  return b;
}

struct RenderCase {
  const char* name;
  std::string text;
  int width;
  bool styled;
  std::vector<std::string> rows;
};

TEST(RenderRows, RowsOfEdgeCases) {
  const std::vector<RenderCase> cases = {
      {"wrapped and trailing blanks removed", "One two three four", 10, false, {"One two", "three four"}},
      {"title centred", "^TTitle\rbody", 11, false, {"   Title", "body"}},
      {"codes vanish when plain", "a ^Bbold^B ^Uu^U", 20, false, {"a bold u"}},
      {"styles as SGR", "a ^Bbold^B ^Uu^U ^R^Hx^H^R", 20, true,
       {"a \x1b[1mbold\x1b[0m \x1b[4mu\x1b[0m \x1b[4;7mx\x1b[0m"}},
      {"bold and reverse combine", "^B^Rbr", 20, true, {"\x1b[1;7mbr\x1b[0m"}},
      {"styled title is bold", "^THi", 6, true, {"  \x1b[1mHi\x1b[0m"}},
      {"blank lines kept inside", "a\r\rb", 20, false, {"a", "", "b"}},
      {"page eject starts a row", "a^E\r\rb^Lc^Jd", 20, false, {"a", "b", "c", "d"}},
      {"indent and items", "^1 first\r^]x", 20, false, {"    1 first", "   x"}},
      {"hard space shown blank", "a\xff" "b", 20, false, {"a b"}},
      {"empty text", "", 20, false, {""}},
      {"zero width still lays out", "ab", 0, false, {"a", "b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RenderRows(Text(c.text), c.width, c.styled), c.rows) << c.name;
  }
}

TEST(RenderRows, RulesOfALayoutAndOverlappingPieces) {
  TTextLayout layout;
  auto* buffer = new TTextBuffer(Text("a^Eb^Cxy^Czz\rabcdef^B^1x"));
  layout.eMode = 1;
  layout.SetText(buffer);
  layout.SetSize(10, 20);
  layout.Format();
  std::vector<std::string> rows = RenderLayoutRows(layout, false);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "a");
  EXPECT_EQ(rows[1], std::string(10, static_cast<char>(196)));
  // "b" and "xy" are centred to columns 4 and 5; "zz" goes on after them.
  EXPECT_EQ(rows[2], "   bxyzz");
  // The numbered item starts at column 5, left of the end of "abcdef": it is dropped.
  EXPECT_EQ(rows[3], "abcdef");
}

}  // namespace
}  // namespace mero
