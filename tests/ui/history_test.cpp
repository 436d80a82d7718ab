// The history: entry text for first and repeated showings and answers, the
// history window after two answers, and how the window hides and comes back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boxes_screen.h"
#include "services/busy_indicator.h"
#include "exercise/text_page.h"
#include "tui/desktop.h"
#include "tui/status_line.h"
#include "ui/history_buffer.h"
#include "ui/history_window.h"
#include "ui/menus.h"
#include "ui/text_view.h"

namespace mero {
namespace {

using testing::BoxScreen;
using testing::ExpectGolden;

// Follows the history from single strings to the window that shows them. The first tests check the
// text appended for one showing and one answer; HistoryDesk then puts a question window and a
// history window on a desktop, with one buffer that the recording functions fill and the history
// window displays. An answer is recorded in a fixed order: the showing is counted, the question is
// entered, the answer line follows. The busy indicator is shared by the process, so tests that
// show the history hide it again at the end.
struct EntryCase {
  const char* name;
  int timesShown;
  const char* title;
  bool hasPage;
  const char* expected;
};

class HistoryEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(HistoryEntry, AppendsTheTextOfOneShowing) {
  const EntryCase& c = GetParam();
  TTextBuffer history;
  // Text already in the buffer shows that an entry is added at the end and replaces nothing.
  history.Append("old^E");
  TTextBuffer page;
  page.Append("Is rain water?");
  AppendQuestionEntry(history, c.timesShown, c.title, c.hasPage ? &page : nullptr);
  EXPECT_EQ(history.Text(), std::string("old^E") + c.expected);
}

// The count chooses the form: at 1 the page's text is copied, under a heading if there is a title;
// above 1 only a heading saying "repeated" is written. So "Rain" at 2 gives its title and no page
// text, and an untitled page at 3 gives "Question repeated". A null page adds nothing, even with a
// title. In these strings ^B, ^C and ^E are two characters each, a caret and a letter.
INSTANTIATE_TEST_SUITE_P(
    History, HistoryEntry,
    ::testing::Values(
        EntryCase{"FirstTitled", 1, "Rain", true, "\r^C^BRain^B\r^CIs rain water?^E"},
        EntryCase{"FirstUntitled", 1, "", true, "Is rain water?^E"},
        EntryCase{"RepeatTitled", 2, "Rain", true, "\r^C^BRain^B repeated\r^C^E"},
        EntryCase{"RepeatUntitled", 3, "", true, "\r^CQuestion repeated\r^C^E"},
        EntryCase{"NoPage", 1, "Rain", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(History, AnswerLineOpensTheNextEntry) {
  TTextBuffer history;
  AppendAnswerLine(history, "YES");
  EXPECT_EQ(history.Text(), "You answered: ^BYES^B\r");
}

// A desktop with a question window over a titled page and the hidden history window.
struct HistoryDesk {
  BoxScreen s;
  TTextBuffer history;
  TQuestionWindow* question = nullptr;
  THistoryWindow* window = nullptr;
  HistoryDesk() {
    InitBusyIndicator();
    tui::Desktop* desk = s.app->GetDesktop();
    window = NewHistoryWindow(desk->GetExtent(), &history);
    desk->Insert(window);
    // Inserted after the history window, so the question lies in front of it.
    question = new TQuestionWindow(tui::Rect(0, 0, 60, 12), "Rain", kQuestionPage);
    auto page = std::make_unique<TTextPage>();
    page->Append("Is rain made of water?");
    // release gives up ownership, so page is empty from here on.
    question->text->Attach(page.release());
    desk->Insert(question);
  }
  // What the application does for a response: record the window, then the answer.
  void Answer(const std::string& answer) {
    // Counted before recording: the first answer records at 1 and copies the page's text, the
    // second at 2 and writes the repeated heading.
    ++question->timesShown;
    RecordQuestion(&history, question, s.app->GetDesktop());
    AppendAnswerLine(history, answer);
  }
};

TEST(History, WindowAfterTwoAnswersShowsTheEntriesScrolledToTheEnd) {
  HistoryDesk d;
  d.Answer("NO");
  d.Answer("YES");
  EXPECT_EQ(d.history.Text(),
            "\r^C^BRain^B\r^CIs rain made of water?^E"
            "You answered: ^BNO^B\r"
            "\r^C^BRain^B repeated\r^C^E"
            "You answered: ^BYES^B\r");
  EXPECT_FALSE(d.window->GetState(tui::sfVisible));
  // Put out first, so that an indicator seen after ShowHistory was lit by that call.
  HideBusy();
  ASSERT_FALSE(BusyShown());
  ShowHistory(&d.history, d.s.app->GetDesktop());
  EXPECT_TRUE(d.window->GetState(tui::sfVisible));
  EXPECT_EQ(d.s.app->GetDesktop()->Current(), d.window);
  // The cursor stands after the last character, which keeps the newest entry in view.
  EXPECT_EQ(d.window->text->cursorPos, d.history.Length());
  // Laying a long history out takes a while: the busy indicator shows at once.
  EXPECT_TRUE(BusyShown());
  ExpectGolden("history_two_answers", d.s.Text());
  HideBusy();
}

TEST(History, RecordingWithoutBufferOrPageDoesNothing) {
  HistoryDesk d;
  RecordQuestion(nullptr, d.question, d.s.app->GetDesktop());
  TQuestionWindow empty(tui::Rect(0, 0, 40, 10), "Empty", kQuestionPage);
  // With a count of 1 the window would be recorded if it had a page, so the missing page is what
  // leaves the history empty.
  empty.timesShown = 1;
  RecordQuestion(&d.history, &empty, d.s.app->GetDesktop());
  EXPECT_EQ(d.history.Length(), 0);
  ShowHistory(nullptr, d.s.app->GetDesktop());
  EXPECT_FALSE(d.window->GetState(tui::sfVisible));
}

struct LeaveCase {
  const char* name;
  const char* keys;
  bool goBackSent;
};

class HistoryLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(HistoryLeave, HidesTheWindowAndKeepsTheText) {
  const LeaveCase& c = GetParam();
  HistoryDesk d;
  d.Answer("NO");
  // A copy, so that the comparisons below do not depend on the buffer they check.
  const std::string text(d.history.Text());
  // The status line while the history is in front: Go Back, and Alt-F3 of the
  // Window menu; Esc reaches the window itself.
  d.s.app->SetStatusLine(new tui::StatusLine(
      d.s.app->StatusLineRect(),
      {tui::StatusDef{0, 0xFFFF,
                      {{"~Alt-G~o Back", tui::AltKey('G'), cmGoBack}, {"", tui::kbAltF3, tui::cmClose}}}}));
  ShowHistory(&d.history, d.s.app->GetDesktop());
  d.s.term.PushKeys(c.keys);
  bool goBack = false;
  // Empty key input is not enough to stop: a key can make the window send a command, which comes
  // back through GetEvent on a later pass.
  while (d.s.term.Pending() > 0 || d.s.app->EventAvail()) {
    tui::Event e;
    d.s.app->GetEvent(e);
    // Noted before HandleEvent, because a handler that takes the event clears it.
    if (e.what == tui::evCommand && e.message.command == cmGoBack) goBack = true;
    d.s.app->HandleEvent(e);
  }
  EXPECT_FALSE(d.window->GetState(tui::sfVisible));
  EXPECT_EQ(goBack, c.goBackSent);
  EXPECT_EQ(std::string(d.history.Text()), text);
  ShowHistory(&d.history, d.s.app->GetDesktop());
  EXPECT_TRUE(d.window->GetState(tui::sfVisible)) << "it comes back with its contents";
  EXPECT_EQ(std::string(d.window->text->Text()->Text()), text);
  HideBusy();
}

// Esc and PgDn leave by way of cmGoBack. PgDn can do so at once because ShowHistory has already
// scrolled to the end. Alt-F3 arrives as cmClose and hides the window without a Go Back.
INSTANTIATE_TEST_SUITE_P(History, HistoryLeave,
                         ::testing::Values(LeaveCase{"Esc", "Esc", true},
                                           LeaveCase{"PgDnAtTheEnd", "PgDn", true},
                                           LeaveCase{"AltF3", "Alt-F3", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mero
