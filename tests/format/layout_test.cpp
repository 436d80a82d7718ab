// Tests of TTextLayout: wrapping, caret codes, indentation, numbered items,
// rules, page ejects, centring, titles, skip-blank-lines, positions and styles.
#include "format/text_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "services/busy_indicator.h"
#include "format/layout_dump.h"
#include "format/text_style.h"

namespace mero {
namespace {

// One table row: a text, the settings to lay it out with, and the pieces expected. The members are
// filled in order, so a case that changes lMode must also spell out pageHeight and eMode.
struct LayoutCase {
  const char* name;
  std::string text;  // \r ends a line
  int width;
  // Expected DumpPieces output, a line for each piece: row from 0, a colon, column from 1, the
  // text in quotes and then its style letters. A rule shows as its kind and width, such as
  // single*10.
  std::string dump;
  int pageHeight = 20;
  // The table pins both modes: with 1, ^E draws a single rule; with 2 it ejects to the next page.
  uint8_t eMode = 2;
  // With 0, ^L leaves a blank row, with 1 it draws a double rule, with 2 it ejects.
  uint8_t lMode = 2;
  bool skipBlank = true;
};

// Lays out text with the given settings; the layout owns its buffer.
std::unique_ptr<TTextLayout> Lay(const std::string& text, int width, int pageHeight = 20, uint8_t eMode = 2,
                                 uint8_t lMode = 2, bool skipBlank = true) {
  auto layout = std::make_unique<TTextLayout>();
  // SetText takes a bare pointer and the layout keeps using it after this function returns, so the
  // buffer has to be on the heap.
  auto* buffer = new TTextBuffer;
  buffer->Append(text);
  layout->eMode = eMode;
  layout->lMode = lMode;
  layout->skipBlankLines = skipBlank;
  layout->SetText(buffer);
  layout->SetSize(width, pageHeight);
  // Pieces exist only once Format has run, so the modes, text and size all have to be in place
  // before it.
  layout->Format();
  return layout;
}

// No letter occurs twice, so the dump shows exactly where a word was cut: at width 20 the pieces
// hold 20 and 10 letters.
const std::string kAlphabet30 = "abcdefghijklmnopqrstuvwxyzABCD";

// Compares whole dumps, so the empty pieces that codes leave behind are pinned as well as the
// visible text. A change in how a code closes the current piece therefore shows up here even when
// the screen would look the same.
TEST(LayoutTable, PiecesOfEdgeCases) {
  // Centred blocks start at column (width - length) / 2, titles one further right: at width 10,
  // "ab" in a block starts at 4 and the title "Ti" at 5. Vertical centring works alike on rows:
  // one row on a page of 20 goes to row (20 - 1) / 2 = 9, and two rows on the second page start at
  // 20 + 9 = 29. Tab stops are three apart, at columns 4, 7, 10 and 13, and an item number of one
  // or two digits ends at column 5.
  const std::vector<LayoutCase> cases = {
      {"wrap at a space keeps the space", "one two three", 8, "0:1 \"one two \"\n1:1 \"three\"\n"},
      {"hard cut of a long word", kAlphabet30, 20, "0:1 \"abcdefghijklmnopqrst\"\n1:1 \"uvwxyzABCD\"\n"},
      {"a run that fits moves whole", "abcdef^(ghij", 8, "0:1 \"abcdef\"\n1:1 \"ghij\"\n"},
      {"empty line is an empty piece", "a\r\rb", 20, "0:1 \"a\"\n1:1 \"\"\n2:1 \"b\"\n"},
      {"two codes in a row", "^B^B", 20, "0:1 \"\"\n0:1 \"\" +B\n0:1 \"\"\n"},
      {"small code letters", "a ^bbold^b c", 20, "0:1 \"a \"\n0:3 \"bold\" +B\n0:7 \" c\"\n"},
      {"small letters for every code", "^tTi\ra^eb^jc^ld^ce^c^wf", 10,
       "0:1 \"\"\n0:5 \"Ti\" +B\n1:1 \"a\"\n20:1 \"b\"\n30:1 \"c\"\n40:4 \"d\"\n40:5 \"e\" +C\n"
       "40:6 \"\"\n40:6 \"f\"\n"},
      {"unknown codes are shown", "^Z and ^x", 20, "0:1 \"^Z and ^x\"\n"},
      {"caret before a line end", "ab^\rcd", 20, "0:1 \"ab^\"\n1:1 \"cd\"\n"},
      {"all style flags", "^Fa^Ub^Ic^Rd^He", 20,
       "0:1 \"\"\n0:1 \"a\" +F\n0:2 \"b\" +FU\n0:3 \"c\" +FUI\n0:4 \"d\" +FUIR\n0:5 \"e\" +FUIRH\n"},
      {"title codes appear as typed", "^TA ^Bb^B", 20, "0:1 \"\"\n0:7 \"A ^Bb^B\" +B\n"},
      {"title after text starts a row", "ab^TTitle\rx", 20, "0:1 \"ab\"\n1:8 \"Title\" +B\n2:1 \"x\"\n"},
      {"title inside bold is plain", "^B^TTi\r", 10, "0:1 \"\"\n0:1 \"\" +B\n0:5 \"Ti\"\n1:1 \"\" +B\n"},
      {"title wider than the layout", "^T" + std::string(12, 't'), 10, "0:1 \"\"\n0:1 \"tttttttttttt\" +B\n"},
      {"one-digit item", "^1 item", 20, "0:5 \"1 item\"\n"},
      {"two-digit item", "^12 items", 20, "0:4 \"12 items\"\n"},
      {"item drops the pending text", "xx^3 c", 20, "0:5 \"3 c\"\n"},
      {"caret zero is no item", "^0 z", 20, "0:1 \"^0 z\"\n"},
      {"tab stops", "a^>b^>^>c", 20, "0:1 \"a\"\n0:4 \"b\"\n0:7 \"\"\n0:10 \"c\"\n"},
      {"hanging indent wraps to its stop", "^]aaa bbb ccc", 10, "0:1 \"\"\n0:4 \"aaa bbb \"\n1:4 \"ccc\"\n"},
      {"quotation indent narrows the right", "^\"aaa bbb ccc", 14, "0:1 \"\"\n0:4 \"aaa bbb \"\n1:4 \"ccc\"\n"},
      {"hanging indent without narrowing", "^]aaa bbb ccc", 14, "0:1 \"\"\n0:4 \"aaa bbb ccc\"\n"},
      {"line end resets the indent", "^]a\rbbbb cccc", 8, "0:1 \"\"\n0:4 \"a\"\n1:1 \"bbbb \"\n2:1 \"cccc\"\n"},
      {"tabs past the margin start a new row", "^>^>^>^>abcdefghijkl", 10,
       "0:1 \"\"\n0:4 \"\"\n0:7 \"\"\n0:10 \"\"\n1:1 \"abcdefghij\"\n2:1 \"kl\"\n"},
      {"hanging indent after tabs past the margin", "^>^>^>^>^]abcdefghijkl", 10,
       "0:1 \"\"\n0:4 \"\"\n0:7 \"\"\n0:10 \"\"\n1:1 \"\"\n1:4 \"abcdefg\"\n2:4 \"hijkl\"\n"},
      {"indent past the margin cannot loop", "^]^]^]^]abcdefghijkl", 10,
       "0:1 \"\"\n0:4 \"\"\n0:7 \"\"\n0:10 \"\"\n0:13 \"abcdefghijkl\"\n"},
      {"narrowed past the margin cannot loop", "^\"^\"^\"abc", 10,
       "0:1 \"\"\n0:4 \"\"\n0:7 \"\"\n0:10 \"abc\"\n"},
      {"line end past the margin leaves a row", "^>^>^>^>\rnext", 10,
       "0:1 \"\"\n0:4 \"\"\n0:7 \"\"\n0:10 \"\"\n1:1 \"\"\n2:1 \"next\"\n"},
      {"wide mode uses 78 columns", "^#" + std::string(80, 'w'), 40,
       "0:1 \"\"\n0:1 \"" + std::string(78, 'w') + "\" +#\n1:1 \"ww\" +#\n"},
      {"blank lines at the start are skipped", "\r\rtext", 20, "0:1 \"text\"\n"},
      {"blank lines kept without skipping", "\r\rtext", 20, "0:1 \"\"\n1:1 \"\"\n2:1 \"text\"\n", 20, 2, 2, false},
      {"eject skips the blank lines after it", "a^E\r\rb", 20, "0:1 \"a\"\n20:1 \"b\"\n"},
      {"eject at row 3", "a\rb\rc\r^Ed", 20, "0:1 \"a\"\n1:1 \"b\"\n2:1 \"c\"\n3:1 \"\"\n20:1 \"d\"\n"},
      {"eject at a page start skips a page", "^Ed^Ee", 20, "0:1 \"\"\n20:1 \"d\"\n40:1 \"e\"\n"},
      {"single rule in E mode 1", "a^Eb", 10, "0:1 \"a\"\n1:1 single*10\n2:1 \"b\"\n", 20, 1, 2},
      {"single rule is as wide as wide mode", "^#^E", 10, "0:1 \"\"\n0:1 \"\" +#\n1:1 single*78\n2:1 \"\" +#\n", 20, 1,
       2},
      {"L mode 0 leaves a blank row", "a^Lb", 10, "0:1 \"a\"\n2:1 \"b\"\n", 20, 1, 0},
      {"L mode 1 draws a double rule", "a^Lb", 10, "0:1 \"a\"\n1:1 double*10\n2:1 \"b\"\n", 20, 1, 1},
      {"L mode 2 ejects", "a^Lb", 10, "0:1 \"a\"\n20:1 \"b\"\n"},
      {"J to the middle of the page", "a^Jb", 10, "0:1 \"a\"\n10:1 \"b\"\n"},
      {"J past the middle to the next page", "a^J^Jb", 10, "0:1 \"a\"\n10:1 \"\"\n20:1 \"b\"\n"},
      {"J skips the blank lines after it", "a^J\r\rb", 10, "0:1 \"a\"\n10:1 \"b\"\n"},
      {"J without page ejects is a line end", "a^Jb", 10, "0:1 \"a\"\n1:1 \"b\"\n", 20, 1, 1},
      {"centred block", "^Cab^C", 10, "0:4 \"\"\n0:4 \"ab\" +C\n0:6 \"\"\n"},
      {"centred block over an eject", "^Cab^Ecd^C", 10, "0:4 \"\"\n0:4 \"ab\" +C\n20:4 \"cd\" +C\n20:6 \"\"\n"},
      {"centred rows each by their own width", "^Cabcd\rab^C", 10,
       "0:3 \"\"\n0:3 \"abcd\" +C\n1:4 \"ab\" +C\n1:6 \"\"\n"},
      // Text after a centred block on the same row goes on past the block's new right edge.
      {"text after a centred block", "^CBrea^Cthing", 20, "0:8 \"\"\n0:8 \"Brea\" +C\n0:12 \"thing\"\n"},
      {"a blank after a centred line, then an eject", "^C^Bend.^B^C ^Ex", 10,
       "0:3 \"\"\n0:3 \"\" +C\n0:3 \"end.\" +BC\n0:7 \"\" +C\n0:7 \" \"\n20:1 \"x\"\n"},
      {"a block closed at the start of a row leaves the text after it at the left", "^Cab\r^Ccd", 10,
       "0:4 \"\"\n0:4 \"ab\" +C\n1:5 \"\" +C\n1:1 \"cd\"\n"},
      {"text after a centred block wraps at the limit", "^Cabcdef^C ghi jk", 10,
       "0:2 \"\"\n0:2 \"abcdef\" +C\n0:8 \" \"\n1:1 \"ghi jk\"\n"},
      {"vertical centring at the end", "^Vab", 10, "9:1 \"\"\n9:1 \"ab\"\n"},
      {"vertical centring per L block", "^Va^L^Vb\rc", 10, "9:1 \"\"\n9:1 \"a\"\n29:1 \"\"\n29:1 \"b\"\n30:1 \"c\"\n"},
      {"empty text", "", 20, "0:1 \"\"\n"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every failing case by its
  // name.
  for (const auto& c : cases) {
    auto layout = Lay(c.text, c.width, c.pageHeight, c.eMode, c.lMode, c.skipBlank);
    EXPECT_EQ(DumpPieces(*layout), c.dump) << c.name;
  }
}

// A piece holds at most 255 characters. A longer title goes on in another piece of the same row,
// at column 1 + 255 = 256, even though the layout is only 80 wide.
TEST(LayoutTable, TitlesAndLongRunsAreSplitAt255) {
  auto layout = Lay("^T" + std::string(300, 't'), 80);
  // Piece numbers start at 1. The first is the empty piece in front of ^T, so the title's 300
  // characters are in pieces 2 and 3, as 255 + 45.
  ASSERT_EQ(layout->PieceCount(), 3);
  EXPECT_EQ(layout->Piece(2).column, 1);
  EXPECT_EQ(layout->Piece(2).length, 255);
  EXPECT_EQ(layout->Piece(3).column, 256);
  EXPECT_EQ(layout->Piece(3).length, 45);
  EXPECT_EQ(layout->Piece(3).row, 0);

  // At width 400 the run has no reason to wrap, so the split can only come from the length limit.
  auto spaces = Lay(std::string(300, 'x'), 400);
  ASSERT_EQ(spaces->PieceCount(), 2);
  EXPECT_EQ(spaces->Piece(2).start, 255);
  // Widest is the column just after the longest row: 300 characters end at column 300, which gives
  // 301.
  EXPECT_EQ(spaces->Widest(), 301);
}

TEST(LayoutState, LineCountWidestAndWholeWindow) {
  auto layout = Lay("one two three", 8);
  EXPECT_EQ(layout->LineCount(), 2);
  // The blank kept at the wrap counts: "one two " fills columns 1 to 8, so the result is 9.
  EXPECT_EQ(layout->Widest(), 9);
  EXPECT_FALSE(layout->WholeWindow());
  EXPECT_TRUE(Lay("a^Wb", 20)->WholeWindow());
  // An empty text still yields one empty piece and so one row, unlike a layout with no text at
  // all, which is checked below.
  EXPECT_EQ(Lay("", 20)->LineCount(), 1);
  EXPECT_EQ(Lay("a\r", 20)->LineCount(), 2);  // the final CR ends an empty line

  TTextLayout none;
  none.SetSize(20, 20);
  none.Format();
  EXPECT_EQ(none.PieceCount(), 0);
  EXPECT_EQ(none.LineCount(), 0);
}

// LaidOut tells whether the pieces still match the text and size. Setting an equal size keeps it
// true; a new width, a new height or another buffer clears it until Format runs again.
TEST(LayoutState, FormatRunsOnlyAfterAChange) {
  auto layout = Lay("one two three", 8);
  EXPECT_TRUE(layout->LaidOut());
  layout->SetSize(8, 20);
  EXPECT_TRUE(layout->LaidOut());
  layout->SetSize(20, 20);
  EXPECT_FALSE(layout->LaidOut());
  layout->Format();
  EXPECT_EQ(layout->LineCount(), 1);
  // The height alone must clear the flag too, because page ejects and vertical centring depend on
  // it.
  layout->SetSize(20, 21);
  EXPECT_FALSE(layout->LaidOut());

  // This buffer lives on the stack, so the layout must let go of it before its own end, or it
  // would delete memory that never came from new.
  TTextBuffer lent;
  lent.Append("lent");
  // The old pointer is fetched before the swap, since afterwards the layout no longer gives it out
  // and the buffer would leak.
  const TTextBuffer* owned = layout->Text();
  layout->SetText(&lent);  // the previous buffer is not deleted by SetText...
  delete owned;
  EXPECT_FALSE(layout->LaidOut());
  // Changing the text drops the old pieces at once, because their offsets refer to the previous
  // buffer.
  EXPECT_EQ(layout->PieceCount(), 0);
  layout->Format();
  EXPECT_EQ(DumpPieces(*layout), "0:1 \"lent\"\n");
  layout->SetText(nullptr);  // ...and a lent one is detached before the end
}

// Mixes styles, tabs, hanging indents, ejects, titles and centring in one long text, then checks
// that neither the rows nor the end offsets of the pieces ever step back.
TEST(LayoutState, PiecesStayInReadingOrder) {
  std::string text;
  for (int i = 0; i < 200; ++i) {
    text += "Word ^Bbold^B and ^Uunder^U " + std::to_string(i) + "^>x^]hang text that wraps^C mid^C\r";
    // The steps 7, 11 and 13 share no factor, so the extras meet in different pairs: rows 77, 91
    // and 143 each get two of them, and row 0 gets all three.
    if (i % 7 == 0) text += "^L";
    if (i % 11 == 0) text += "^E^V";
    if (i % 13 == 0) text += "^TTitle " + std::to_string(i) + "\r^1 item^J";
  }
  auto layout = Lay(text, 30);
  const auto& pieces = layout->Pieces();
  // Starts at 1 because each piece is compared with the one before it. This vector counts from 0,
  // whereas Piece() counts from 1.
  for (size_t k = 1; k < pieces.size(); ++k) {
    ASSERT_LE(pieces[k - 1].row, pieces[k].row) << k;
    ASSERT_LE(pieces[k - 1].start + pieces[k - 1].length, pieces[k].start + pieces[k].length) << k;
  }
}

// Random texts full of carets, digits, line ends and blanks, at all kinds of
// sizes and modes: the layout ends, every piece lies inside the text, rows
// and piece ends never decrease, and look-ups stay inside the text.
TEST(LayoutState, RandomTextsKeepTheInvariants) {
  // Four of the 36 characters are carets, so about one in nine starts a possible code. The rest
  // mixes code letters, digits, blanks, line ends and the byte 0xFF.
  const std::string alphabet = "^^^^\r\r  aZ19#()>]\"BCEFHIJLRTUVW bcl\xff";
  // The fixed seed repeats the same texts in each run of a build, so a round number printed by a
  // failure can be replayed.
  std::mt19937 random(4711);
  for (int round = 0; round < 300; ++round) {
    std::string text(random() % 1500, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    // Width and height may both come out as 0, and the layout has to end there too.
    int width = static_cast<int>(random() % 90);
    int pageHeight = static_cast<int>(random() % 30);
    auto layout = Lay(text, width, pageHeight, static_cast<uint8_t>(random() % 3), static_cast<uint8_t>(random() % 3),
                      random() % 2 == 0);
    const auto& pieces = layout->Pieces();
    ASSERT_FALSE(pieces.empty()) << round;
    for (size_t k = 0; k < pieces.size(); ++k) {
      ASSERT_LE(pieces[k].start + pieces[k].length, text.size()) << round;
      ASSERT_GE(pieces[k].column, 1) << round;
      // The first piece has no predecessor to compare with.
      if (k == 0) continue;
      ASSERT_LE(pieces[k - 1].row, pieces[k].row) << round;
      ASSERT_LE(pieces[k - 1].start + pieces[k - 1].length, pieces[k].start + pieces[k].length) << round;
    }
    // The step of 37 samples long texts at about 40 places instead of looking up each offset.
    for (uint32_t offset = 0; offset <= text.size(); offset += 37) {
      auto at = layout->PositionOf(offset);
      ASSERT_LT(at.row, layout->LineCount()) << round;
    }
    // Rows start at -1 and may reach LineCount, so look-ups above and below the layout are tried
    // too: with two rows, the loop asks for -1 and 2.
    for (int row = -1; row <= layout->LineCount(); row += 3) {
      ASSERT_LE(layout->OffsetAt(static_cast<int>(random() % 100), row), text.size()) << round;
    }
  }
}

// Page ejects and long stretches of text tick the busy indicator.
TEST(LayoutState, LongLayoutsTickTheBusyIndicator) {
  struct {
    const char* name;
    std::string text;
  } cases[] = {{"page ejects", "a^Eb"}, {"long text", std::string(20000, 'x')}};
  for (const auto& c : cases) {
    // A clock the test moves by hand; the lambda reads it by reference, so no real time has to
    // pass.
    std::int64_t now = 0;
    InitBusyIndicator();
    SetBusyClock([&now] { return now; });
    ArmBusy(5);
    now = 6000;
    Lay("short", 20);  // no eject, too short to tick
    // Time running out is not enough to show the indicator: a layout must also tick it, and this
    // short one does not.
    EXPECT_FALSE(BusyShown()) << c.name;
    Lay(c.text, 20);
    EXPECT_TRUE(BusyShown()) << c.name;
  }
  // The clock refers to a local of the loop, so it is taken out again before other tests run.
  SetBusyClock({});
  InitBusyIndicator();
}

// The two look-ups mirror each other: offsets count from 0, columns from 1. Offset 8, the "t" of
// "three", is column 1 of row 1. Offset 13, the end of the text, still has a place at column 6,
// but 99 lies outside and gives 0, 0.
TEST(LayoutPositions, PositionOfAndOffsetAt) {
  auto layout = Lay("one two three", 8);  // "one two " row 0, "three" row 1
  struct {
    uint32_t offset;
    int column, row;
  } positions[] = {{0, 1, 0}, {7, 8, 0}, {8, 1, 1}, {12, 5, 1}, {13, 6, 1}, {99, 0, 0}};
  for (const auto& p : positions) {
    auto at = layout->PositionOf(p.offset);
    EXPECT_EQ(at.column, p.column) << p.offset;
    EXPECT_EQ(at.row, p.row) << p.offset;
  }
  // Places outside the text are clamped: column 20 of row 0 gives 8, the end of its piece, row 5
  // gives the text's end 13, and row -1 gives 0.
  struct {
    int column, row;
    uint16_t offset;
  } offsets[] = {{1, 0, 0}, {5, 0, 4}, {20, 0, 8}, {3, 1, 10}, {0, 0, 0}, {40, 1, 13}, {1, 5, 13}, {9, -1, 0}};
  for (const auto& o : offsets) {
    EXPECT_EQ(layout->OffsetAt(o.column, o.row), o.offset) << o.column << "," << o.row;
  }
}

TEST(LayoutPositions, GapsCodesRulesAndNearestPiece) {
  auto paged = Lay("a^Eb", 10);  // "a" row 0, "b" row 20
  EXPECT_EQ(paged->OffsetAt(3, 5), 1);   // empty row: end of the piece before
  // The code takes up two offsets, so "b" is at 3: "a" is 0 and ^E is 1 and 2.
  EXPECT_EQ(paged->OffsetAt(1, 20), 3);
  auto inCode = paged->PositionOf(1);  // inside ^E: end of the piece before
  EXPECT_EQ(inCode.column, 2);
  EXPECT_EQ(inCode.row, 0);

  auto ruled = Lay("a^Eb", 10, 20, 1, 1);  // rule on row 1, start 1
  EXPECT_EQ(ruled->OffsetAt(5, 1), 1);
  // A rule has no text to point into, so a column beyond its ten characters gives the rule's start
  // as well.
  EXPECT_EQ(ruled->OffsetAt(15, 1), 1);

  auto twoPieces = Lay("ab^Bcd^B", 20);  // "ab" at 1, "cd" at 3 on row 0
  EXPECT_EQ(twoPieces->OffsetAt(2, 0), 1);
  // Column 4 is the second character of the second piece, which starts at offset 4 after ^B, so
  // the result is 5.
  EXPECT_EQ(twoPieces->OffsetAt(4, 0), 5);

  auto centred = Lay("^Vab", 10);  // pieces moved down to row 9
  // Row 3 lies above the first piece, which vertical centring moved down, so the start of that
  // piece is returned.
  EXPECT_EQ(centred->OffsetAt(1, 3), 0);
}

// The entry is 64, plus 1 for bold, 2 for underline or italic and 4 for reverse: bold, underline
// and reverse give 71. Hypertext is 72 whatever else is set. Blink leaves the entry alone and sets
// the top bit of the attribute, so 0x1B becomes 0x9B; centred and wide change nothing.
TEST(LayoutStyles, AttributesFromThePalette) {
  SetStylePalette({});
  struct {
    TStyleSet style;
    int entry;
    uint8_t attribute;
  } cases[] = {
      {0, 64, 0x1E},
      {kStyleBold, 65, 0x1B},
      {kStyleUnderline, 66, 0x1A},
      {kStyleItalic, 66, 0x1A},
      {kStyleBold | kStyleItalic, 67, 0x1F},
      {kStyleReverse, 68, 0x7E},
      {kStyleBold | kStyleUnderline | kStyleReverse, 71, 0x7F},
      {kStyleHypertext | kStyleBold | kStyleUnderline | kStyleReverse, 72, 0x5E},
      {kStyleBlink | kStyleBold, 65, 0x9B},
      {kStyleBlink | kStyleHypertext, 72, 0xDE},
      {kStyleCentred | kStyleWide, 64, 0x1E},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StylePaletteEntry(c.style), c.entry) << c.style;
    EXPECT_EQ(StyleAttribute(c.style), c.attribute) << c.style;
  }
  // This palette returns the entry number itself, so the results show which entry was looked up:
  // 65 for bold, and 72 with 128 added for blink.
  SetStylePalette([](int entry) { return static_cast<uint8_t>(entry); });
  EXPECT_EQ(StyleAttribute(kStyleBold), 65);
  EXPECT_EQ(StyleAttribute(kStyleBlink | kStyleHypertext), 72 + 128);
  // The palette is shared by the whole program, so the default goes back for the tests that
  // follow.
  SetStylePalette({});
}

TEST(LayoutStyles, PieceTextOfTextAndRules) {
  // Gives five pieces: an empty one, "hi", an empty one, the rule and an empty one, hence the
  // numbers 2 and 4 below.
  auto layout = Lay("^Bhi^B^E", 5, 20, 1, 2);
  ASSERT_EQ(layout->PieceCount(), 5);
  TPieceText bold = layout->PieceText(2);
  EXPECT_EQ(bold.chars, "hi");
  EXPECT_EQ(bold.attribute, 0x1B);
  TPieceText rule = layout->PieceText(4);
  EXPECT_EQ(rule.chars, std::string(5, static_cast<char>(196)));
  EXPECT_EQ(rule.attribute, 0x1E);
  // Piece numbers start at 1, so 0 and 99 are both out of range and give an empty result instead
  // of failing.
  EXPECT_EQ(layout->PieceText(0).chars, "");
  EXPECT_EQ(layout->PieceText(99).attribute, 0);
}

}  // namespace
}  // namespace mero
