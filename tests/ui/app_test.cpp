// The lesson application: clock text, menu bar and status line captions, the
// engine's wait and which commands end it, option keys and their bar, the
// Go Back status line, the copy-drive check, F7 while the exit procedure
// runs, Go Back with a hypertext window in front, and screen resizes.
#include <gtest/gtest.h>

#include "app_screen.h"
#include "services/configuration.h"
#include "tui/desktop.h"
#include "tui/menu_view.h"
#include "tui/status_line.h"
#include "ui/desktop_front_end.h"
#include "ui/menus.h"
#include "ui/response_area.h"
#include "ui/text_view.h"

namespace mero {
namespace {

using testing::AppScreen;
using testing::kScriptEnd;

// Hours 0 and 12 both show as 12, and one-digit hours get a leading blank, so the text keeps nine
// characters: 13, 1, 2 gives " 1:01:02p". The view below is nine columns wide to match.
TEST(Clock, TwelveHourText) {
  struct Case {
    int h, m, s;
    const char* text;
  } cases[] = {
      {0, 5, 9, "12:05:09a"}, {9, 30, 0, " 9:30:00a"}, {11, 59, 59, "11:59:59a"},
      {12, 0, 0, "12:00:00p"}, {12, 40, 38, "12:40:38p"}, {13, 1, 2, " 1:01:02p"},
      {23, 59, 59, "11:59:59p"},
  };
  for (const Case& c : cases) EXPECT_EQ(ClockText(c.h, c.m, c.s), c.text);
  TTimeView clock(tui::Rect(0, 0, 9, 1));
  EXPECT_TRUE(clock.Update(13, 1, 2));
  EXPECT_FALSE(clock.Update(13, 1, 2));  // the same second: nothing to draw
  EXPECT_TRUE(clock.Update(13, 1, 3));
  EXPECT_EQ(clock.Text(), " 1:01:03p");
}

TEST(AppScreenLayout, MenuBarStatusLineAndClock) {
  // Text sets the clock to 10:30:00 before it flushes the screen, which is why an exact time can
  // be expected in row 0.
  AppScreen s;
  const std::string text = s.Text();
  EXPECT_EQ(s.term.Row(0), "  \u2261  File  Edit  Window  Options                                       10:30:00a");
  EXPECT_EQ(s.term.Row(24), " F1 Help  F7 Exit Program  PgUp History");
}

TEST(AppMenus, FileMenuShowsEveryItemAndLaterFeaturesAreDisabled) {
  AppScreen s;
  std::string shown;
  s.term.PushKeys("Alt-F");
  // Runs between Alt-F and the Esc keys, while the menu is still open. The menu has to be closed
  // again before Keys ends the application's loop.
  s.term.Then([&] { shown = s.term.Text(); });
  s.Keys("Esc Esc");
  for (const char* item : {"Comment...", "Open Notes...", "New Notes", "Save Notes", "Goto Notes",
                           "Print Setup...", "Print...", "DOS Shell", "Exit"})
    EXPECT_NE(shown.find(item), std::string::npos) << item;
  tui::Menu& menu = s.app->GetMenuBar()->GetMenu();
  const tui::MenuItem* comment = tui::FindKeyItem(menu, tui::kbF9);
  const tui::MenuItem* exit = tui::FindKeyItem(menu, tui::kbF7);
  ASSERT_NE(comment, nullptr);
  ASSERT_NE(exit, nullptr);
  EXPECT_FALSE(comment->Enabled());
  EXPECT_TRUE(exit->Enabled());
  EXPECT_EQ(exit->command, tui::cmQuit);
}

// Each command is queued ahead of kScriptEnd. One that ends the wait is returned by Run itself; a
// dropped one, such as 1999, leaves the wait running until the script ends it, so Run returns
// kScriptEnd.
TEST(AppWait, ResponseCommandsEndTheWaitOthersAreDropped) {
  struct Case {
    tui::Command command;
    bool ends;
  } cases[] = {
      {cmContinue, true}, {kPickDoneCommand, true}, {kPickCancelCommand, true}, {cmExtraButton, true},
      {4000, true}, {1999, false}, {200, false},
  };
  for (const Case& c : cases) {
    AppScreen s;
    s.Open("Page", "Text");
    s.app->PutEvent(tui::Event::Cmd(c.command));
    s.term.Then([&] { s.app->EndModal(kScriptEnd); });
    EXPECT_EQ(s.app->Run(), c.ends ? c.command : kScriptEnd) << c.command;
  }
}

// Alt-R starts the procedure inside the question's wait, and the first Enter ends the inner
// RunPage. Alt-N and the second Enter then answer the question: No is the second choice, counted
// from zero, hence cmResponse + 1.
TEST(AppWait, OptionKeySubLessonNestsAWaitInsideTheWait) {
  AppScreen s;
  TQuestionWindow& w = s.Open("Question", "Does rain fall from clouds?");
  w.AddChoiceButtons("Yes|No", 1, "");
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  bool outerWaitOnTop = false;
  s.app->AddOptionKey("Review", "R", [&](const std::string&) {
    s.Open("Review", "A page of the sub-lesson.");
    s.app->SetPageKind(kTextPageKind);
    s.app->RunPage();
    s.app->ClosePage();
    // Taken after the inner wait has ended but before the procedure returns: the application must
    // be the top modal view again, or the remaining keys would not reach the outer wait.
    outerWaitOnTop = s.app->TopView() == s.app.get();
  });
  EXPECT_EQ(s.Wait("Alt-R Enter Alt-N Enter"), cmResponse + 1);
  EXPECT_TRUE(outerWaitOnTop);
  EXPECT_EQ(AnswerText(), "NO");
  EXPECT_EQ(s.app->Count(), 1);
}

TEST(AppOptionKeys, BarKeysReplaceAndRemove) {
  AppScreen s;
  std::vector<std::string> opened;
  // Stands in for opening a window and records the label with its kind, so Alt-G can be checked as
  // ":GLOSSARY/9".
  s.app->hooks.openLabelWindow = [&](const std::string& label, std::uint8_t kind) {
    opened.push_back(label + "/" + std::to_string(kind));
  };
  s.app->AddOptionKey("Glossary", ":GLOSSARY", nullptr);
  ASSERT_NE(s.app->OptionKeyBar(), nullptr);
  s.Text();
  EXPECT_EQ(s.term.Row(24), " F1 Help  F7 Exit Program  PgUp History  Alt-  Glossary");
  s.Keys("Alt-G");
  EXPECT_EQ(opened, std::vector<std::string>{":GLOSSARY/9"});

  // The same title replaces the key; an empty action without a procedure removes it.
  s.app->AddOptionKey("~G~lossary", ":OTHER", nullptr);
  // "~G~lossary" has replaced "Glossary", so the tildes that mark the hot letter do not count when
  // titles are compared.
  ASSERT_EQ(s.app->OptionKeys().Keys().size(), 1u);
  EXPECT_EQ(s.app->OptionKeys().Keys()[0].action, ":OTHER");
  s.app->AddOptionKey("Glossary", "", nullptr);
  EXPECT_TRUE(s.app->OptionKeys().Keys().empty());
  EXPECT_EQ(s.app->OptionKeyBar(), nullptr);
}

TEST(AppOptionKeys, KeyIsMissingFromTheBarWhileItsProcedureRuns) {
  AppScreen s;
  std::string barDuring;
  std::string actionSeen;
  s.app->AddOptionKey("Review", "REVIEW ACTION", [&](const std::string& action) {
    actionSeen = action;
    barDuring = s.app->OptionKeyBar() != nullptr ? "bar" : "no bar";
  });
  // A second key keeps the bar in existence while Review is taken out of it; with Review alone the
  // callback could find no bar at all.
  s.app->AddOptionKey("Notes", ":NOTES", nullptr);
  s.Keys("Alt-R");
  EXPECT_EQ(actionSeen, "REVIEW ACTION");
  EXPECT_EQ(barDuring, "bar");  // Notes is still there; Review is not
  ASSERT_NE(s.app->OptionKeyBar(), nullptr);
  const tui::StatusDef def = s.app->OptionKeys().BarDefinition();
  ASSERT_EQ(def.items.size(), 3u);  // "Alt-", Review (enabled again), Notes
  // Review is back in its old place ahead of Notes, with its hot letter marked although the title
  // was given without tildes.
  EXPECT_EQ(def.items[1].text, "~R~eview");
}

TEST(AppStatusLine, GoBackLineWhileAHypertextWindowIsInFront) {
  AppScreen s;
  s.Open("Question", "Text");
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  EXPECT_EQ(s.Text().find("Alt-Go Back"), std::string::npos);
  auto* hyper = new TQuestionWindow(tui::Rect(10, 5, 60, 15), "Rain", kHypertextPage);
  s.app->GetDesktop()->Insert(hyper);
  hyper->Select();
  // Text runs Idle and flushes the screen, so the row read next reflects the window now in front.
  s.Text();
  EXPECT_EQ(s.term.Row(24), " Alt-Go Back");
  // Go Back hides the hypertext window and puts the question on top again.
  s.Keys("Alt-G");
  // Go Back only hides the window; it stays alive, so the pointer may still be used here.
  EXPECT_FALSE(hyper->GetState(tui::sfVisible));
  EXPECT_EQ(s.app->GetDesktop()->Current(), s.app->TopWindow());
  s.Text();
  EXPECT_EQ(s.term.Row(24), " F1 Help  F7 Exit Program  PgUp History");
}

TEST(AppWindowStack, ClosePageClosesTheStackTopEvenBehindAHypertextWindow) {
  AppScreen s;
  s.Open("Question", "Text");
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  auto* hyper = new TQuestionWindow(tui::Rect(10, 5, 60, 15), "Rain", kHypertextPage);
  // Inserted straight into the desktop, so the window is not on the page stack: Count drops to 0
  // below although the desktop still owns it.
  s.app->GetDesktop()->Insert(hyper);
  s.app->ClosePage();
  EXPECT_EQ(s.app->Count(), 0);
  EXPECT_EQ(hyper->Owner(), s.app->GetDesktop());
  EXPECT_FALSE(hyper->GetState(tui::sfVisible));
}

TEST(AppWindowStack, EmptyMessagePageIsNotShownAndDoesNotWait) {
  AppScreen s;
  s.Open("", "");
  s.app->SetPageKind(kMessagePage);
  s.app->RunPage();  // a wait here would exhaust the empty key script
  // RunPage has changed the kind from kMessagePage to kEmptyPage, since the page has neither title
  // nor text.
  EXPECT_EQ(s.app->TopWindow()->kind, kEmptyPage);
  EXPECT_FALSE(s.app->TopWindow()->GetState(tui::sfVisible));
}

TEST(AppWindowStack, PageWithoutOpenPageGetsAMissingTitle) {
  AppScreen s;
  // Only sets the pending page. Without an OpenPage before it, RunPage has to make the window
  // itself and puts the pending title into the "MISSING PUSHQ" text.
  s.Page("Lost", "Text");
  s.term.PushKeys("Enter");
  s.app->RunPage();
  EXPECT_EQ(s.app->TopWindow()->kind, kMissingPage);
  EXPECT_EQ(s.app->TopWindow()->Title(), "*** MISSING PUSHQ Lost ***");
}

TEST(AppDrives, CopyDriveList) {
  AppScreen s;
  SetCopyDrives("AB");
  EXPECT_TRUE(s.app->DriveAllowed("A:\\NOTES.TXT"));
  std::string box;
  // DriveAllowed does not return until its message box is closed, so the capture and the Enter
  // must be queued before the call.
  s.term.Then([&] { box = s.term.Text(); });
  s.term.PushKeys("Enter");
  EXPECT_FALSE(s.app->DriveAllowed("C:\\NOTES.TXT"));
  EXPECT_NE(box.find("for drive C"), std::string::npos);
  // The drive list is kept outside the AppScreen and would carry over into later tests, so it is
  // put back here.
  SetCopyDrives("");
  EXPECT_TRUE(s.app->DriveAllowed("C:\\NOTES.TXT"));
}

// Thrown by the exit procedure to unwind through RunPage back to the test, which can then check
// the result.
struct ExitDone {};
bool g_goodbyeShown = false;

void GoodbyeForTest() {
  Bridge().ShowPage("Good-bye for now.");
  // Reached only once ShowPage has returned, so the flag proves that the second F7 ended the
  // good-bye page's wait.
  g_goodbyeShown = true;
  throw ExitDone{};
}

TEST(AppExit, F7EndsTheWaitAndActsAsEnterInsideTheExitProcedure) {
  AppScreen s;
  TDesktopFrontEnd frontEnd(*s.app);
  RegisterBridge(&frontEnd);
  // The lesson's page comes from the test, the good-bye page from the bridge.
  s.app->takePendingPage = [&]() -> std::unique_ptr<TTextPage> {
    // The lesson page is moved out on the first call, which leaves next null; later calls
    // therefore fall through to the front end's page.
    if (s.next) return std::move(s.next);
    return frontEnd.TakePendingPage();
  };
  frontEnd.SetExitProcedure(&GoodbyeForTest);
  g_goodbyeShown = false;
  s.Page("Lesson", "A page.");
  s.app->OpenPage();
  s.app->SetPageKind(kTextPageKind);
  std::string screen;
  s.term.PushKeys("F7");
  s.term.Then([&] { screen = s.term.Text(); });
  s.term.PushKeys("F7");  // on the good-bye page: acts as Enter
  EXPECT_THROW(s.app->RunPage(), ExitDone);
  EXPECT_TRUE(g_goodbyeShown);
  EXPECT_NE(screen.find("Good-bye for now."), std::string::npos);
  // Both F7 keys are used up: the first started the exit procedure, the second closed its page.
  EXPECT_EQ(s.term.Pending(), 0u);
  // The bridge is unregistered before frontEnd goes out of scope, so no pointer to the destroyed
  // object stays behind.
  RegisterBridge(nullptr);
}

// Opens a text page and shows it without waiting, so no keys are needed.
void ShowText(AppScreen& s, const std::string& title, const std::string& text) {
  s.Open(title, text);
  s.app->SetPageKind(kTextPageKind);
  s.app->ShowCurrentWindow();
}

TEST(AppResize, LayoutFollowsTheTerminal) {
  AppScreen s;
  s.Open("Question", "Text");
  s.app->SetPageKind(kTextPageKind);
  s.app->ShowCurrentWindow();
  s.term.PushResize(100, 30);
  // The resize is only queued until the loop runs; an empty script is enough to have it handled.
  s.Keys("");
  s.Text();
  EXPECT_EQ(s.term.Row(29), " F1 Help  F7 Exit Program  PgUp History");
  EXPECT_NE(s.term.Row(0).find("10:30:00a"), std::string::npos);
  EXPECT_EQ(s.term.Row(0).size(), 100u + 2u);  // the clock ends at the right edge (one 3-byte character)
  // The 30 rows less one each for the menu bar and the status line leave 28.
  EXPECT_EQ(InitialWindowSize(), (tui::Point{100, 28}));
  s.app->CloseAllPages();
  ShowText(s, "Next", "A window opened after the resize.");
  // The right bound is exclusive, so 100 means the window reaches the last of the 100 columns.
  EXPECT_EQ(s.app->TopWindow()->GetBounds().b.x, 100);
}

}  // namespace
}  // namespace mero
