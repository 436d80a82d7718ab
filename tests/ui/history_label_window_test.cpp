// Hypertext and help windows opened through OpenLabelWindow on the lesson
// application: one window per label, over the whole desktop, in front, with
// a close box and a Go Back button, and no wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bridge.h"
#include "services/desktop_freeze.h"
#include "tui/button.h"
#include "tui/command_set.h"
#include "tui/desktop.h"
#include "tui/memory_terminal.h"
#include "ui/desktop_front_end.h"
#include "ui/label_window.h"
#include "ui/lesson_app.h"
#include "ui/menus.h"
#include "ui/question_window.h"
#include "ui/text_view.h"

namespace mero {
namespace {

// Opens hypertext and help pages by label on a complete lesson application and looks at what then
// stands on the desktop. The desktop's children are walked from back to front, so the last window
// found is the frontmost one. LessonDesk registers its front end as the bridge while a test runs,
// and the label windows are checked against the lesson's own page and window stack.
std::vector<TQuestionWindow*> LabelWindows(tui::Desktop& desk) {
  std::vector<TQuestionWindow*> found;
  for (tui::View* v : desk.Children()) {
    auto* w = dynamic_cast<TQuestionWindow*>(v);
    if (w != nullptr && (w->kind == kHypertextPage || w->kind == kHelpPage)) found.push_back(w);
  }
  return found;
}

struct LessonDesk {
  // The order of these members matters: the application is built on the terminal and the front end
  // on the application, and they are destroyed in the reverse order.
  tui::MemoryTerminal term{80, 25};
  TLessonApp app{term};
  TDesktopFrontEnd front{app};
  LessonDesk() { RegisterBridge(&front); }
  ~LessonDesk() {
    // The destructor's body runs before the members go, so the bridge is cleared while the front
    // end it points to still exists.
    RegisterBridge(nullptr);
    InitDesktopFreeze();
  }
};

TEST(LabelWindow, OpeningTheSameLabelTwiceLeavesOneWindow) {
  LessonDesk d;
  tui::Desktop& desk = *d.app.GetDesktop();
  OpenLabelWindow(d.app, ":DEF_EVAP", kHypertextPage);
  OpenLabelWindow(d.app, ":DEF_RAIN", kHypertextPage);
  // Asking for the first label again must bring it to the front without a third window: two
  // remain, and :DEF_EVAP is the newest.
  OpenLabelWindow(d.app, ":DEF_EVAP", kHypertextPage);
  const auto windows = LabelWindows(desk);
  ASSERT_EQ(windows.size(), 2u);
  TQuestionWindow* front = windows.back();
  EXPECT_EQ(desk.First(), front) << "the newest window is in front";
  // The cast is unchecked and relies on the label window's text being a TTextPage.
  EXPECT_EQ(PageName(*static_cast<const TTextPage*>(front->text->Text())), ":DEF_EVAP");
  EXPECT_EQ(front->GetBounds(), desk.GetExtent());
  EXPECT_TRUE(front->GetState(tui::sfVisible));
  EXPECT_TRUE(front->flags & tui::wfClose);
  auto* back = dynamic_cast<tui::Button*>(front->defaultControl);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->command, cmGoBack);
  EXPECT_EQ(d.app.Count(), 0) << "label windows are not on the window stack";
}

TEST(LabelWindow, HelpReplacesAWindowOfTheSameLabelAndKeepsItsKind) {
  LessonDesk d;
  tui::Desktop& desk = *d.app.GetDesktop();
  OpenLabelWindow(d.app, ":_PagingIBM", kHelpPage);
  OpenLabelWindow(d.app, ":_PagingIBM", kHelpPage);
  const auto windows = LabelWindows(desk);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->kind, kHelpPage);
}

TEST(LabelWindow, GoBackPutsEveryLabelWindowAwayUntilTheStudentAsksAgain) {
  // The second window takes each kind in turn, so the pair is once a help page under a hypertext
  // page and once two help pages.
  for (const std::uint8_t kind : {kHypertextPage, kHelpPage}) {
    LessonDesk d;
    tui::Desktop& desk = *d.app.GetDesktop();
    // A question is opened first, so that the label windows lie over a lesson page that has to
    // come back.
    d.front.OpenPage();
    d.front.AddText("A question.");
    d.front.AskChoice("", "Yes|No", 1, "");
    d.app.ShowCurrentWindow();
    OpenLabelWindow(d.app, ":_PagingIBM", kHelpPage);
    OpenLabelWindow(d.app, ":DEF_RAIN", kind);  // one over the other
    ASSERT_EQ(LabelWindows(desk).size(), 2u);
    // Go Back (its button, Alt-G) and the next page of the lesson: nothing of them shows.
    tui::Message(&d.app, tui::evCommand, cmGoBack);
    // Hidden windows pass, and so do windows taken off the desktop, which leave the list empty.
    for (TQuestionWindow* w : LabelWindows(desk)) EXPECT_FALSE(w->GetState(tui::sfVisible)) << int(kind);
    d.front.ClosePage();
    d.front.OpenPage();
    d.front.AddText("Feedback.");
    d.front.SetPageKind(kMessagePage);
    d.app.ShowCurrentWindow();
    // Checked again after the page has changed, because showing the feedback must not bring a
    // hidden label window back up.
    for (TQuestionWindow* w : LabelWindows(desk)) EXPECT_FALSE(w->GetState(tui::sfVisible)) << int(kind);
    EXPECT_EQ(desk.First(), d.app.TopWindow()) << int(kind);
    // Asked for again, the page is shown in front.
    OpenLabelWindow(d.app, ":_PagingIBM", kHelpPage);
    EXPECT_EQ(desk.First(), LabelWindows(desk).back()) << int(kind);
    EXPECT_TRUE(LabelWindows(desk).back()->GetState(tui::sfVisible)) << int(kind);
  }
}

}  // namespace
}  // namespace mero
