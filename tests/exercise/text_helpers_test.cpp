// Tests of the short-string helpers: capitals, trimming, numbers, separator
// lists, caret-code widths, padding, centring and tab expansion.
#include "exercise/text_helpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace mero {
namespace {

// Checks the string helpers with tables of inputs and expected results, each looped over with a
// value from the row streamed out so that a failure can be traced. Some results depend on switches
// set by separate calls, so the fixture resets them before and after each test; a test may then
// flip one midway and leave it. Oversized input is tried in many places because results stop at
// 255 characters.
class TextHelpers : public ::testing::Test {
 protected:
  void SetUp() override { ResetTextSwitches(); }
  void TearDown() override { ResetTextSwitches(); }
};

TEST_F(TextHelpers, CapitalsAndTrimming) {
  // The bytes \x84 and \x81 lie outside a-z and must come back unchanged.
  EXPECT_EQ(UpperCase("abz AZ 09 \x84\x81{}"), "ABZ AZ 09 \x84\x81{}");
  struct Case {
    std::string in, left, right, both;
  };
  const std::vector<Case> cases = {
      {"", "", "", ""},
      {"   ", "", "", ""},
      {"  a b  ", "a b  ", "  a b", "a b"},
      {"\tx ", "\tx ", "\tx", "\tx"},  // only spaces are trimmed
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimLeft(c.in), c.left) << '"' << c.in << '"';
    EXPECT_EQ(TrimRight(c.in), c.right) << '"' << c.in << '"';
    EXPECT_EQ(Trim(c.in), c.both) << '"' << c.in << '"';
  }
  EXPECT_EQ(TrimUpper("  yes no "), "YES NO");
  EXPECT_EQ(UpperCase(std::string(300, 'a')).size(), 255u);
}

TEST_F(TextHelpers, StrToNumTakesEveryDigitAndWraps) {
  struct Case {
    std::string in;
    int out;
  };
  // Digits are gathered from the whole string and everything else is skipped, minus sign and
  // decimal point included: "-12" gives 12 and "3.5" gives 35. The total wraps like a signed
  // 16-bit number, so 70000 gives 70000 - 65536 = 4464.
  const std::vector<Case> cases = {
      {"12", 12},      {"a1b2", 12}, {"-12", 12}, {" 1 2 ", 12}, {"", 0}, {"abc", 0},
      {"3.5", 35},     {"70000", 4464},            {"32767", 32767},
      {"32768", -32768}, {"65536", 0},             {"007", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToNum(c.in), c.out) << c.in;
}

TEST_F(TextHelpers, NumberTexts) {
  EXPECT_EQ(NumToStr(0), "0");
  EXPECT_EQ(NumToStr(-45), "-45");
  EXPECT_EQ(NumToStr(2147483647), "2147483647");
  EXPECT_EQ(NumToStr(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(RealToStr(66.666, 2), "66.67");
  EXPECT_EQ(RealToStr(-1.0, 2), "-1.00");
  EXPECT_EQ(RealToStr(7.0, 1), "7.0");
  // A value that rounds to zero loses its minus sign.
  EXPECT_EQ(RealToStr(-0.001, 2), "0.00");
  // Written out, 1e300 has 301 digits before the point, so with the point and two decimals it
  // needs 304 characters and is cut.
  EXPECT_EQ(RealToStr(1e300, 2).size(), 255u);
  EXPECT_EQ(CountNoun(1, "page"), "1 page");
  EXPECT_EQ(CountNoun(3, "page"), "3 pages");
  EXPECT_EQ(CountNoun(0, "page"), "0 pages");
  // Only exactly 1 takes the singular; -1 does not.
  EXPECT_EQ(CountNoun(-1, "point"), "-1 points");
}

TEST_F(TextHelpers, SplitTrailingNumber) {
  struct Case {
    std::string in, text;
    int number;
  };
  // Only the digits at the very end are split off, so ":Q1-A-10" keeps its first 1. Leading zeros
  // are lost: ":Q007" gives 7, and joining the parts again would not restore the name.
  const std::vector<Case> cases = {
      {":INTRO", ":INTRO", 0}, {":Q12", ":Q", 12}, {":Q1-A-10", ":Q1-A-", 10},
      {"", "", 0},             {"42", "", 42},     {":Q007", ":Q", 7},
  };
  for (const Case& c : cases) {
    const SplitNumber split = SplitTrailingNumber(c.in);
    EXPECT_EQ(split.text, c.text) << c.in;
    EXPECT_EQ(split.number, c.number) << c.in;
    // The out-parameter form starts from leftover values to show that both are overwritten, even
    // with an empty text or no number.
    std::string text = "old";
    int number = -1;
    SplitTrailingNumber(c.in, text, number);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(number, c.number);
  }
}

TEST_F(TextHelpers, ListCountAndItem) {
  struct Case {
    std::string list;
    int n;
    int count;
    std::string item;
  };
  // An empty list has no items; otherwise there is one more item than separators, so "|" has two.
  // Items count from 1. A position of 0, below 0 or past the end gives "", just as an empty item
  // does, so only ListCount tells the two apart.
  const std::vector<Case> cases = {
      {"Q5|Q6|Q7", 2, 3, "Q6"}, {"Q5", 2, 1, ""},   {"Q5", 1, 1, "Q5"}, {"", 1, 0, ""},
      {"A|", 2, 2, ""},         {"A||B", 2, 3, ""}, {"A||B", 3, 3, "B"}, {"A|B", 0, 2, ""},
      {"A|B", -1, 2, ""},       {"|", 1, 2, ""},    {"A|B", 3, 2, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListCount(c.list), c.count) << c.list;
    EXPECT_EQ(ListItem(c.list, c.n), c.item) << c.list << " item " << c.n;
  }
  EXPECT_EQ(ListCount("a,b,c", ','), 3);
  // With a comma as separator, the bar is an ordinary character of the item.
  EXPECT_EQ(ListItem("a,b|c,d", 2, ','), "b|c");
}

TEST_F(TextHelpers, ListAppendSkipsEmptyItemsAndCuts) {
  std::string list;
  ListAppend(list, "");
  EXPECT_EQ(list, "");
  ListAppend(list, "A");
  ListAppend(list, "");
  ListAppend(list, "B");
  EXPECT_EQ(list, "A|B");
  ListAppend(list, "C", ',');
  EXPECT_EQ(list, "A|B,C");
  // 250 characters, a separator and 9 more would make 260.
  std::string full(250, 'x');
  ListAppend(full, "123456789");
  EXPECT_EQ(full.size(), 255u);
}

TEST_F(TextHelpers, ListPopFirstEmptiesTheList) {
  std::string list = "A||B";
  std::string item;
  // The empty item in the middle is handed out like the others, so the return value, not an empty
  // item, tells when the list is used up.
  const std::vector<std::string> expected = {"A", "", "B"};
  for (const std::string& e : expected) {
    ASSERT_TRUE(ListPopFirst(list, item));
    EXPECT_EQ(item, e);
  }
  EXPECT_EQ(list, "");
  // A failed pop clears the item instead of leaving the old one.
  item = "stale";
  EXPECT_FALSE(ListPopFirst(list, item));
  EXPECT_EQ(item, "");
}

TEST_F(TextHelpers, ListIndexOfFollowsTheCapitalsSwitch) {
  EXPECT_EQ(ListIndexOf("n", "Y|N"), 0);  // exact capitals at program start
  SetExactCapitals(false);
  struct Case {
    std::string item, list;
    int index;
  };
  // The first match wins, counted from 1, and 0 means not found. An empty item can be found where
  // the list has one, as in "A||B", but not in an empty list, which has no items.
  const std::vector<Case> cases = {
      {"n", "Y|N", 2}, {"Y", "y|n", 1}, {"", "A||B", 2}, {"", "A|B", 0}, {"B", "A|B|B", 2},
      {"X", "", 0},    {"", "", 0},     {"A", "A|", 1},  {"", "A|", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(ListIndexOf(c.item, c.list), c.index) << c.item << " in " << c.list;
  EXPECT_EQ(ListIndexOf("c", "a,b,c", ','), 3);
}

TEST_F(TextHelpers, ListRemoveAtDropsEmptyItems) {
  struct Case {
    std::string list;
    int n;
    std::string item, rest;
  };
  // Removing rebuilds the list without its empty items, even when the position is out of range:
  // position 9 of "A||B" returns "" and still leaves "A|B".
  const std::vector<Case> cases = {
      {"A||B", 1, "A", "B"}, {"A|B|C", 2, "B", "A|C"}, {"A|B", 5, "", "A|B"},
      {"A", 1, "A", ""},     {"A||B", 9, "", "A|B"},   {"", 1, "", ""},
  };
  for (const Case& c : cases) {
    std::string list = c.list;
    EXPECT_EQ(ListRemoveAt(list, c.n), c.item) << c.list;
    EXPECT_EQ(list, c.rest) << c.list;
  }
  std::string commas = "1,2,3";
  EXPECT_EQ(ListRemoveAt(commas, 3, ','), "3");
  EXPECT_EQ(commas, "1,2");
}

TEST_F(TextHelpers, VisibleLengthCountsOnlyWidthCodes) {
  struct Case {
    std::string in;
    int length;
  };
  // A caret pair counts as zero only when it is a known code, in either case of letter. "^HHello"
  // is 2 + 5 = 7, a caret at the end counts as one, and in "^^B" the second caret starts no code,
  // so all three characters count.
  const std::vector<Case> cases = {
      {"^BHello^B", 5}, {"^HHello", 7},  {"^bx^u", 1},  {"^\"^#^(^>^]", 0}, {"^", 1},
      {"a^", 2},        {"^^B", 3},      {"^Ta^c", 1},  {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VisibleLength(c.in), c.length) << c.in;
  SetCodeAwareWidth(false);
  EXPECT_EQ(VisibleLength("^BHello^B"), 9);
}

TEST_F(TextHelpers, VisibleCopyKeepsCodesInPlace) {
  struct Case {
    std::string in;
    int start, count;
    std::string out;
  };
  // Start and count refer to visible characters, while codes before, inside and after the range
  // are all kept: "Hi^Bthere^B" from 2 for 3 takes i, t and h plus both codes. Start 0 spends one
  // of the count on the place before the text, so two characters from 0 give just "H".
  const std::vector<Case> cases = {
      {"^BHello", 1, 3, "^BHel"}, {"^BHello", 3, 3, "^Bllo"}, {"^BHello", 5, 1, "^Bo"},
      {"Hi^Bthere^B", 2, 3, "i^Bth^B"}, {"^BHello", 9, 2, "^B"}, {"Hello", 2, 3, "ell"},
      {"Hello", 4, 10, "lo"},     {"Hello", 6, 1, ""},        {"Hello", 0, 2, "H"},
      {"^HHi^B", 2, 2, "HH^B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisibleCopy(c.in, c.start, c.count), c.out) << c.in << " " << c.start << "," << c.count;
  }
  SetCodeAwareWidth(false);
  EXPECT_EQ(VisibleCopy("^BHello", 1, 3), "^BH");
}

TEST_F(TextHelpers, PaddingFittingAndCentring) {
  EXPECT_EQ(Pad("ab", '.', 5), "ab...");
  // Pad only lengthens; cutting to a width is left to FitToWidth and CenterInWidth.
  EXPECT_EQ(Pad("abcdef", '.', 5), "abcdef");
  EXPECT_EQ(Pad("", '-', 300).size(), 255u);
  EXPECT_EQ(PadToVisibleWidth("^BHi", 4), "^BHi  ");
  struct Case {
    std::string in;
    int width;
    std::string fit, centre;
  };
  // When the spare columns are odd, the extra one goes to the right: "abc" in 6 has 3 spare, 1
  // before and 2 after. Text that is too wide loses visible characters but keeps its codes.
  const std::vector<Case> cases = {
      {"^BHi", 4, "^BHi  ", " ^BHi "}, {"Hi", 6, "Hi    ", "  Hi  "}, {"Hello", 3, "Hel", "Hel"},
      {"abc", 6, "abc   ", " abc  "},  {"", 2, "  ", "  "},          {"abc", 3, "abc", "abc"},
      {"^BHello^B", 3, "^BHel^B", "^BHel^B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitToWidth(c.in, c.width), c.fit) << c.in;
    EXPECT_EQ(CenterInWidth(c.in, c.width), c.centre) << c.in;
  }
  EXPECT_EQ(FitToWidth("^BHi", std::numeric_limits<int>::max()).size(), 255u);
  EXPECT_EQ(FitToWidth("Hi", -3), "");
  SetPadChar('*');
  EXPECT_EQ(CenterInWidth("Hi", 6), "**Hi**");
}

TEST_F(TextHelpers, ExpandTabsToTabStops) {
  struct Case {
    std::string in;
    int width;
    std::string out;
  };
  // A tab fills up to the next multiple of the width, so after "abc" at width 3 it takes three
  // full columns. A width of 50 acts as 30, and 0 acts as 1.
  const std::vector<Case> cases = {
      {"\t", 3, "   "},           {"ab\t", 3, "ab "},        {"abc\tx", 3, "abc   x"},
      {"\t\tx", 4, "        x"},  {"a\tb\tc", 8, "a       b       c"},
      {"\t", 50, std::string(30, ' ')}, {"no tabs", 8, "no tabs"}, {"\t", 0, " "},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandTabs(c.in, c.width), c.out) << c.width;
  EXPECT_EQ(ExpandTabs(std::string(20, '\t'), 30).size(), 255u);
}

}  // namespace
}  // namespace mero
