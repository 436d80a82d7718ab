// The page composer: segments, line breaks, literal rests, label inclusion
// with joining spaces, variables in angle brackets, caret conversions, page
// names and titles, the missing-label banner and labels that include themselves.
#include "exercise/page_composer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "composer_fixture.h"
#include "services/busy_indicator.h"
#include "exercise/label_store.h"

namespace mero {
namespace {

using testing::ComposerTest;

// Text of the composer's error banner. It opens and closes with a line break, so neighbouring text
// lands on lines of its own: x|:nope|y gives x, the banner, then y.
std::string Banner(const std::string& message) {
  return "\r***********\r" + message + "\r***********\r";
}

// Puts a single source line on a fresh page and copies the text out, since the page ends with the
// call. FinishPage is not called, so tests of names and titles build their own pages.
std::string Compose(const std::string& line) {
  TTextPage page;
  AddPageLine(page, line);
  return std::string(page.Text());
}

TEST_F(ComposerTest, LinesBecomePageText) {
  SetVariable("NAME", "^BSmith^B");
  SetVariable("B", "x");
  SetVariable("AxC", "found");
  SetVariable("GREET", "Hi|/there <NAME>");
  SetVariable("LOOP", "again <LOOP>");
  SetVariable("SELF", "<SELF>");
  struct Case {
    std::string line, text;
  };
  // Nested brackets resolve from the inside. In <A<B>C> the value x of B makes the name AxC, whose
  // value is found. In <A<NOPE>C> the unknown inner name adds nothing, and AC, unknown as well,
  // shows bare.
  const std::vector<Case> cases = {
      {"Hello|/world", "Hello\rworld"},
      {"a||b|", "ab"},
      {":DEF", "A contract is a promise."},
      {"See|:DEF", "SeeA contract is a promise."},
      {":NEXT", "first\rNext  last"},  // an empty source line joins as one space
      {":EMPTY", ""},
      {"^b and ^u", "^B and ^U"},
      {"A^_B", "A\xff" "B"},
      {"^S x", "\x15\xffx"},
      {"^p x", "\x14\xffx"},
      {"^Sx", "\x15x"},
      {"^Hi^", "^Hi^"},
      {"&a|b", "a|b"},
      {"x|&:L|y", "x:L|y"},
      {"&/x|", "\rx"},
      {"<NAME>", "^BSmith^B"},
      {"<name>!", "^BSmith^B!"},
      {"<NOBODY>", "NOBODY"},
      {"<NO|/BODY>", "NO\rBODY"},
      {"<A<B>C>", "found"},
      {"<A<NOPE>C>", "AC"},
      {"<@NAME|rest>", "^BSmith^B"},
      {"<GREET>", "Hi\rthere ^BSmith^B"},
      {"a<b", "a<b"},
      {"a<q>c<d", "aqc<d"},
      {"<:DEF>", "A contract is a promise."},
      {"a\tb", "a  b"},
      {"<LOOP>", "again LOOP"},  // a value is not expanded inside itself
      {"<A<SELF>>", "A<SELF>"},  // nor replaced inside itself without end
      {":MISSING", Banner("Label \":MISSING\" not found.")},
      {"x|:nope|y", "x" + Banner("Label \":nope\" not found.") + "y"},
  };
  // The cases share one set of variables, so whatever a case defines is still there for the cases
  // after it and for the checks below the loop.
  for (const Case& c : cases) EXPECT_EQ(Compose(c.line), c.text) << c.line;
  std::string value;
  EXPECT_TRUE(LookupVariable(":DEF", value));  // <:DEF> defined it
  // The variable holds the label's name, not its text, although the page showed the text.
  EXPECT_EQ(value, ":DEF");
}

TEST_F(ComposerTest, LabelsThatIncludeThemselvesStop) {
  const std::string self = Banner("Label \":SELF\" includes itself.");
  EXPECT_EQ(Compose(":SELF"), "me " + self);
  // The banner names the label about to be entered a second time. The text gathered before that
  // point, a and b, stays on the page.
  EXPECT_EQ(Compose(":LOOPA"), "ab" + Banner("Label \":LOOPA\" includes itself."));
  // The same label twice side by side is no loop.
  EXPECT_EQ(Compose(":TWICE"), "A contract is a promise.A contract is a promise.");
}

TEST_F(ComposerTest, DeepAndRepeatedInclusionsEnd) {
  std::string chain;
  // Each label shows c and includes the next. C300 points to C301, which the file does not have,
  // so a page without "not found" proves that the depth limit stopped the chain before its end.
  for (int n = 1; n <= 300; ++n) chain += ":C" + NumToStr(n) + "\r\nc|:C" + NumToStr(n + 1) + "\r\n";
  std::string doubling;
  // Each label includes the next one twice, so E1 would reach E41 2^40 times. The nesting is only
  // 41 deep, which leaves the number of inclusions as the thing to be limited.
  for (int n = 1; n <= 40; ++n) doubling += ":E" + NumToStr(n) + "\r\n|:E" + NumToStr(n + 1) + "|:E" + NumToStr(n + 1) + "\r\n";
  OpenText("DEEP.TXT", chain + doubling + ":E41\r\nx\r\n");
  const std::string deep = Compose(":C1");
  EXPECT_NE(deep.find("is nested too deeply."), std::string::npos);
  EXPECT_EQ(deep.find("not found"), std::string::npos);
  const std::string wide = Compose(":E1");
  EXPECT_NE(wide.find("too many labels"), std::string::npos);
  EXPECT_LE(wide.size(), TTextBuffer::kMaxSize);
  // Variables whose values repeat each other: V1 holds three V2, and so on.
  for (int n = 1; n <= 30; ++n) {
    const std::string next = "<V" + NumToStr(n + 1) + ">";
    // Three copies at each of 30 steps would make 3^30 copies of V31, so the test ends only if
    // expansion is bounded.
    SetVariable("V" + NumToStr(n), next + next + next);
  }
  SetVariable("V31", "v");
  const std::string repeated = Compose("<V1>");
  // V31 has the value v, so its name can appear in the text only where expansion stopped short of
  // it.
  EXPECT_NE(repeated.find("V31"), std::string::npos);  // names past the limit show bare
}

TEST_F(ComposerTest, InclusionLeavesTheCallersReadingPlace) {
  std::string line;
  // StartLabel already delivers the first line, hence the loop that reads at its end. Composing
  // that line opens :DEF in the same label store, and ReadNextLine must then still go on with
  // "two" of :OUTER.
  ASSERT_TRUE(StartLabel(":OUTER", line));
  TTextPage page;
  std::vector<std::string> read;
  do {
    read.push_back(line);
    AddPageLine(page, line);
  } while (ReadNextLine(line));
  EXPECT_EQ(read, (std::vector<std::string>{"one|:DEF", "two", "three"}));
  // Successive source lines are joined with neither a break nor a space.
  EXPECT_EQ(page.Text(), "oneA contract is a promise.twothree");
}

TEST_F(ComposerTest, IncludedLabelsBringTheirHypertext) {
  // Shows that the phrase is unknown beforehand, so the entry found below can only come from
  // composing the label.
  EXPECT_EQ(HypertextOf("promise"), "");
  Compose("|:DEF");
  EXPECT_EQ(HypertextOf("promise"), "|:PROMISEDEF");
  EXPECT_EQ(HypertextOf("breach of contract"), ":BREACH OF CONTRACT");
  // A missing label still brings the list named after it.
  EXPECT_EQ(Compose("|:GHOST"), Banner("Label \":GHOST\" not found."));
  EXPECT_EQ(HypertextOf("ghost"), "|:GHOSTDEF");
}

TEST_F(ComposerTest, InclusionsAreReportedWithTheLineThatHoldsThem) {
  OpenText("WATCH.TXT", ":TOP\nfirst\n|:MID\nthird|:NOWHERE\n:MID\nm1\n<:LEAF>\n:LEAF\nleaf\n");
  std::vector<std::string> seen;
  SetInclusionObserver([&](const TInclusion& i) {
    seen.push_back(i.name + " from " + i.from + " " + NumToStr(i.line) + (i.found ? "" : " missing"));
  });
  Compose(":TOP");
  // The observer refers to the local list, so it has to be removed before the test returns.
  SetInclusionObserver(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{":TOP from  0", ":MID from :TOP 2", ":LEAF from :MID 2",
                                            ":NOWHERE from :TOP 3 missing"}));
  seen.clear();
  Compose(":TOP");
  EXPECT_TRUE(seen.empty());  // no observer: nothing is reported
}

TEST_F(ComposerTest, NamesAndTitles) {
  TTextPage page;
  AddPageLine(page, "^TContracts");
  AddPageLine(page, ":DEF");
  // The page already has its title, so this second ^T stays in the text as written.
  AddPageLine(page, "|^TLater|:NEXT");
  FinishPage(page);
  EXPECT_EQ(PageTitle(page), "Contracts");
  EXPECT_EQ(PageName(page), "Contracts");  // named by the title before any label line
  EXPECT_EQ(page.Text(), "A contract is a promise.^TLaterfirst\rNext  last");

  TTextPage labelled;
  AddPageLine(labelled, ":DEF");
  AddPageLine(labelled, ":NEXT");
  // The title runs from ^T to the end of the segment and loses its ^B marks. It leaves the text
  // together with the y before it, so x^B is followed directly by z.
  AddPageLine(labelled, "x^By^Tthe ^Bend^B|z");
  // The first label line names the page; neither the second one nor the title changes that.
  EXPECT_EQ(PageName(labelled), ":DEF");
  EXPECT_EQ(PageTitle(labelled), "the end");
  EXPECT_EQ(labelled.Text(), "A contract is a promise.first\rNext  lastx^Bz");

  struct Derived {
    std::string line, title;
  };
  // Without ^T the title is drawn from the text before the first full stop, so Hello there yields
  // none. After a leading break Offer is taken, while Big deal gives only deal.
  const std::vector<Derived> derived = {
      {"/Offer. Accepted", "Offer"}, {"Hello there", ""}, {"Big deal. Done", "deal"},
      {"", ""},                      {"/^BBold^B.", "Bold"},
  };
  for (const Derived& d : derived) {
    TTextPage p;
    AddPageLine(p, d.line);
    FinishPage(p);
    EXPECT_EQ(PageTitle(p), d.title) << d.line;
  }
}

TEST_F(ComposerTest, ComposePageAndComposedText) {
  const auto page = ComposePage("^BTerms^B", ":DEF");
  EXPECT_EQ(PageName(*page), ":DEF");
  EXPECT_EQ(PageTitle(*page), "Terms");
  EXPECT_EQ(page->Text(), "A contract is a promise.");
  EXPECT_EQ(ComposedText("a|/b"), "a\rb");
  SetVariable("LONG", std::string(200, 'x'));
  // The two values make 400 characters, of which ComposedText keeps 255.
  EXPECT_EQ(ComposedText("<LONG><LONG>").size(), 255u);
}

TEST_F(ComposerTest, EveryLineTicksTheBusyIndicator) {
  InitBusyIndicator();
  std::int64_t now = 1000000;
  SetBusyClock([&now] { return now; });
  ArmBusy(5);
  now += 6000;
  // Time passing is not enough to show the indicator; it appears once composing a line ticks it.
  EXPECT_FALSE(BusyShown());
  Compose("x");
  EXPECT_TRUE(BusyShown());
  // The clock refers to a local variable and must be replaced before the test returns. The new
  // start then clears the indicator for later tests.
  SetBusyClock({});
  InitBusyIndicator();
}

}  // namespace
}  // namespace mero
