// The text view: page-mode scroll limits, PgUp and PgDn at the ends of a page,
// Tab through hypertext phrases, Enter and right click to follow them, and
// Ctrl-Ins copying the selected rows to the clipboard.
#include <gtest/gtest.h>

#include <vector>

#include "app_screen.h"
#include "exercise/hypertext.h"
#include "exercise/text_page.h"
#include "tui/command_set.h"
#include "tui/group.h"
#include "tui/scroll_bar.h"
#include "ui/menus.h"
#include "ui/text_view.h"

namespace mero {
namespace {

using testing::AppScreen;

std::string Rows(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    text += "row " + std::to_string(i);
    if (i < n) text += '\r';
  }
  return text;
}

TEST(TextViewLimits, PageModeRoundsToWholePages) {
  struct Case {
    int rows;
    int height;
    std::uint8_t lMode;
    bool pageMode;
    int limit;
  } cases[] = {
      {30, 10, 0, true, 37},   // pages of 10 rows overlapping by one
      {30, 10, 2, true, 30},   // page ejects: whole pages
      {31, 10, 2, true, 40},
      {30, 10, 0, false, 30},  // out of page mode: the rows themselves
      {8, 10, 0, true, 8},     // fits: no rounding
  };
  for (const Case& c : cases) {
    TTextView view(tui::Rect(0, 0, 30, c.height), nullptr, nullptr);
    auto* page = new TTextPage();
    page->Append(Rows(c.rows));
    view.layout.lMode = c.lMode;
    view.pageMode = c.pageMode;
    view.Attach(page);
    view.LayoutForSize();
    EXPECT_EQ(view.Lines(), c.rows);
    EXPECT_EQ(view.limit.y, c.limit) << c.rows << " rows, L mode " << int(c.lMode);
  }
}

// An owner that keeps the commands its views send it.
class SpyOwner : public tui::Group {
 public:
  using tui::Group::Group;
  void HandleEvent(tui::Event& e) override {
    if (e.what == tui::evCommand) {
      commands.push_back(e.message.command);
      ClearEvent(e);
      return;
    }
    tui::Group::HandleEvent(e);
  }
  std::vector<tui::Command> commands;
};

TEST(TextViewKeys, PgUpAtTheTopAndPgDnAtTheEndTellTheOwner) {
  SpyOwner owner(tui::Rect(0, 0, 40, 10));
  auto* bar = new tui::ScrollBar(tui::Rect(39, 0, 40, 5));
  owner.Insert(bar);
  auto* view = new TTextView(tui::Rect(0, 0, 39, 5), nullptr, bar);
  owner.Insert(view);
  auto* page = new TTextPage();
  page->Append(Rows(12));
  view->Attach(page);
  tui::Event up = tui::Event::Key(tui::kbPgUp);
  owner.HandleEvent(up);
  tui::Event down = tui::Event::Key(tui::kbPgDn);
  owner.HandleEvent(down);  // not at the end yet: nothing sent
  view->ScrollTo(0, view->limit.y - view->size.y);
  tui::Event end = tui::Event::Key(tui::kbPgDn);
  owner.HandleEvent(end);
  EXPECT_EQ(owner.commands, (std::vector<tui::Command>{cmTextTop, cmTextEnd}));
}

TEST(TextViewKeys, PgUpAndPgDnTurnAPageWithTheCursor) {
  // A focused view (the history window's): each key turns the view a page,
  // even while the cursor would still be inside the window after it.
  SpyOwner owner(tui::Rect(0, 0, 40, 10));
  owner.SetState(tui::sfFocused, true);
  auto* bar = new tui::ScrollBar(tui::Rect(39, 0, 40, 10));
  owner.Insert(bar);
  auto* view = new TTextView(tui::Rect(0, 0, 39, 10), nullptr, bar);
  view->pageMode = false;
  owner.Insert(view);
  auto* page = new TTextPage();
  page->Append(Rows(40));
  view->Attach(page);
  view->LayoutForSize();
  view->SetCursorPos(page->Length(), false);
  ASSERT_TRUE(view->GetState(tui::sfFocused));
  const int end = view->limit.y - view->size.y;
  ASSERT_EQ(view->delta.y, end);
  const int row = view->cursorY - view->delta.y;
  const struct {
    tui::KeyCode key;
    int top;
  } steps[] = {{tui::kbPgUp, end - 9}, {tui::kbPgUp, end - 18}, {tui::kbPgDn, end - 9}, {tui::kbPgDn, end}};
  for (const auto& step : steps) {
    tui::Event key = tui::Event::Key(step.key);
    owner.HandleEvent(key);
    EXPECT_EQ(view->delta.y, step.top);
    EXPECT_EQ(view->cursorY - view->delta.y, row) << "the cursor keeps its place in the window";
  }
}

TEST(TextViewKeys, PgDnInsideALongPageScrolls) {
  AppScreen s;
  std::string text = Rows(40);
  TQuestionWindow& w = s.Open("Long", text);
  w.AddChoiceButtons("Yes|No", 1, "");
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  ASSERT_EQ(w.text->delta.y, 0);
  int histories = 0;
  s.app->hooks.showHistory = [&] { ++histories; };
  s.Keys("PgUp");  // at the top: the history
  EXPECT_EQ(histories, 1);
  s.Keys("PgDn");
  EXPECT_GT(w.text->delta.y, 0);
}

TEST(TextViewDrawing, AWideTerminalShowsWholeLines) {
  // The text is laid out for the window's width, so every column of it must
  // be drawn, past 80 and past 50 rows too.
  AppScreen s(120, 60);
  std::string line(100, 'x');
  line += "END";
  TQuestionWindow& w = s.Open("Wide", line + "\r" + Rows(60));
  w.AddChoiceButtons("Yes|No", 1, "");
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  const std::string screen = s.Text();
  EXPECT_NE(screen.find(line), std::string::npos) << screen;
  EXPECT_NE(screen.find("row 52"), std::string::npos) << screen;
}

TEST(TextViewDrawing, CentredLinesKeepEveryLetterWhateverFollowsThem) {
  // The closing screen's shape: a centred bold line, the blank that joins it to the next label,
  // a page eject; and text going on after a centred block on its row.
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"^C^BYou have reached the end of this lesson.^B^C \r\r^CWell done.^C", "You have reached the end of this lesson."},
      {"^C^BYou have reached the end of this lesson.^B^C ^E^CNext page.^C", "You have reached the end of this lesson."},
      {"^CBreat^Ching is easy.", "Breathing is easy."},
  };
  for (const auto& c : cases) {
    AppScreen s;
    s.Open("Goodbye", c.text);
    s.app->SetPageKind(kMessagePage);
    s.app->ShowCurrentWindow();
    EXPECT_NE(s.Text().find(c.shown), std::string::npos) << c.text << "\n" << s.Text();
  }
}

// A shown question window whose page view has the focus.
TQuestionWindow& FocusedPage(AppScreen& s, const std::string& text) {
  TQuestionWindow& w = s.Open("Words", text);
  w.AddChoiceButtons("Yes|No", 1, "");
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  w.text->Select();
  return w;
}

std::string Selected(const TTextView& v) { return v.Text()->GetStr(v.selStart, v.selEnd - v.selStart); }

TEST(TextViewHypertext, TabSelectsEachPhraseThenMovesOn) {
  AppScreen s;
  TQuestionWindow& w = FocusedPage(s, "See ^Hrain^H and ^Hsnow^H here.");
  s.Keys("Tab");
  EXPECT_EQ(Selected(*w.text).substr(0, 4), "rain");
  EXPECT_EQ(w.Current(), w.text);
  s.Keys("Tab");
  EXPECT_EQ(Selected(*w.text).substr(0, 4), "snow");
  s.Keys("Tab");
  EXPECT_EQ(w.text->cursorPos, 0);
  EXPECT_NE(w.Current(), w.text);  // the focus went on to a button
}

TEST(TextViewHypertext, TabAlsoReachesTheWordsOfTheDictionaryAndEnterOpensThem) {
  InitHypertext();
  AddHypertext("evaporation", "|:DEF_EVAPORATION");
  AddHypertext("water cycle", "|:DEF_CYCLE");
  AppScreen s;
  std::vector<std::string> opened;
  s.app->hooks.openLabelWindow = [&](const std::string& label, std::uint8_t) { opened.push_back(label); };
  TQuestionWindow& w =
      FocusedPage(s, "The ^Bwater cycle^B: ^Hrain^H, then\r^Bevaporation^B. Evaporation again.");
  const char* const stops[] = {"^Bwater cycle^B", "rain^H", "^Bevaporation^B", "Evaporation"};
  for (const char* stop : stops) {
    s.Keys("Tab");
    EXPECT_EQ(Selected(*w.text), stop);
    EXPECT_EQ(w.Current(), w.text);
  }
  s.Keys("Tab");
  EXPECT_NE(w.Current(), w.text);  // past the last one the focus goes on
  // Back on the page, Tab and Enter open the first phrase's definition.
  w.text->Select();
  s.Keys("Tab Enter");
  EXPECT_EQ(opened, (std::vector<std::string>{"|:DEF_CYCLE"}));
  InitHypertext();
}

TEST(TextViewHypertext, EnterAndRightClickFollowThePhrase) {
  InitHypertext();
  AddHypertext("rain", ":RAINLABEL");
  AppScreen s;
  std::vector<std::string> opened;
  s.app->hooks.openLabelWindow = [&](const std::string& label, std::uint8_t kind) {
    opened.push_back(label + "/" + std::to_string(kind));
  };
  TQuestionWindow& w = FocusedPage(s, "See ^Hrain^H and ^Hsnow^H here.");
  s.Keys("Tab Enter");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], ":RAINLABEL/8");
  // "snow" has no target: Enter gives the message, a right click nothing.
  w.text->Select();
  s.Keys("Tab Tab Enter");
  EXPECT_EQ(opened.size(), 1u);
  const tui::Point word = w.text->MakeGlobal({6, 0});  // on "rain"
  s.term.PushMouse(tui::evMouseDown, word.x, word.y, tui::mbRightButton);
  s.term.PushMouse(tui::evMouseUp, word.x, word.y, 0);
  s.Keys("");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], ":RAINLABEL/8");
  DoneHypertext();
}

TEST(TextViewColours, StylesUseTheTextEntriesAndTheSelectionEntry75) {
  AppScreen s;
  TQuestionWindow& w = FocusedPage(s, "plain ^Bbold^B ^Uline^U");
  s.Text();
  const tui::Point origin = w.text->MakeGlobal({0, 0});
  auto attrAt = [&](int column) { return s.term.At(origin.x + column, origin.y).attr; };
  const std::string& palette = s.app->Palette();
  ASSERT_NE(palette[63], palette[64]);
  ASSERT_NE(palette[63], palette[65]);
  ASSERT_NE(palette[63], palette[74]);
  // Layout columns count from 1: "plain" starts in view column 1.
  EXPECT_EQ(attrAt(1), static_cast<std::uint8_t>(palette[63]));   // entry 64, normal text
  EXPECT_EQ(attrAt(7), static_cast<std::uint8_t>(palette[64]));   // entry 65, bold
  EXPECT_EQ(attrAt(12), static_cast<std::uint8_t>(palette[65]));  // entry 66, underline
  EXPECT_EQ(attrAt(0), static_cast<std::uint8_t>(palette[63]));   // the margin is normal text
  w.text->SetCursorPos(0, false);
  w.text->SetCursorPos(3, true);
  s.Text();
  EXPECT_EQ(attrAt(1), static_cast<std::uint8_t>(palette[74]));   // selected: entry 75
  EXPECT_EQ(attrAt(3), static_cast<std::uint8_t>(palette[74]));
  EXPECT_EQ(attrAt(4), static_cast<std::uint8_t>(palette[63]));
}

TEST(TextViewClipboard, CtrlInsCopiesTheSelectedRows) {
  AppScreen s;
  ClipboardText().clear();
  TQuestionWindow& w = FocusedPage(s, "one two three\rfour five six\rseven");
  w.text->SetCursorPos(4, false);
  w.text->SetCursorPos(23, true);
  EXPECT_EQ(w.text->selStart, 4);
  EXPECT_EQ(w.text->selEnd, 23);
  EXPECT_TRUE(tui::CommandEnabled(tui::cmCopy));
  s.Keys("Ctrl-Ins");
  EXPECT_EQ(ClipboardText(), "two three\rfour five\r");
  w.defaultControl->Select();  // the focus leaves the page: nothing to copy
  EXPECT_FALSE(tui::CommandEnabled(tui::cmCopy));
}

TEST(TextViewEditing, PasteUsesTheClipboardAndTextIsCutAtMaxLength) {
  ClipboardText() = "XY";
  TTextView view(tui::Rect(0, 0, 40, 5), nullptr, nullptr, true, 10);
  auto* page = new TTextPage();
  page->Append("ab");
  view.Attach(page);  // stored size 4 of at most 10
  // The Edit commands are the focused view's.
  tui::Message(&view, tui::evCommand, tui::cmPaste);
  EXPECT_EQ(page->Text(), "ab");
  view.SetState(tui::sfFocused, true);
  tui::Message(&view, tui::evCommand, tui::cmPaste);
  EXPECT_EQ(page->Text(), "XYab");
  view.InsertText(4, "12345");  // only 10 - 6 = 4 bytes fit
  EXPECT_EQ(page->Text(), "XYab1234");
  view.SetCursorPos(2, false);
  view.SetCursorPos(4, true);
  tui::Message(&view, tui::evCommand, tui::cmCut);
  EXPECT_EQ(page->Text(), "XY1234");
  EXPECT_EQ(ClipboardText(), "ab\r");
  // A view that is not editable ignores paste.
  TTextView reader(tui::Rect(0, 0, 40, 5), nullptr, nullptr);
  auto* other = new TTextPage();
  other->Append("ab");
  reader.Attach(other);
  reader.SetState(tui::sfFocused, true);
  tui::Message(&reader, tui::evCommand, tui::cmPaste);
  EXPECT_EQ(other->Text(), "ab");
}

}  // namespace
}  // namespace mero
