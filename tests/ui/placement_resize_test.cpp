// A terminal resized in mid-lesson: every window stays inside the screen, the front question
// window's buttons stay in sight, and growing again gives the space back, for the stack's
// windows (placed by the rules, or where the student dragged them) and for the others.
#include <gtest/gtest.h>

#include "app_screen.h"
#include "tui/button.h"
#include "tui/desktop.h"
#include "tui/window.h"
#include "ui/text_view.h"

namespace mero {
namespace {

using testing::AppScreen;

bool Inside(const tui::Rect& r, tui::Point area) {
  return r.a.x >= 0 && r.a.y >= 0 && r.b.x <= area.x && r.b.y <= area.y && !r.Empty();
}

// The question and its feedback, as the demo's first question shows them.
void QuestionWithFeedback(AppScreen& s) {
  TQuestionWindow& q = s.Open("The sun at work", "Our drop starts in the sea.\r\rDoes the sun turn sea water into vapour?");
  q.AddChoiceButtons("Yes|No", 1, "");
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  TQuestionWindow& f = s.Open("", "Right! That is called evaporation.");
  f.AddChoiceButtons("Fine|Not sure", 1, "");
  s.app->SetPageKind(kMessagePage);
  s.app->ShowCurrentWindow();
}

void CheckOnScreen(AppScreen& s, const char* when) {
  const tui::Point desk = s.app->GetDesktop()->size;
  s.app->GetDesktop()->ForEach([&](tui::View* v) {
    if (!v->GetState(tui::sfVisible)) return;
    EXPECT_TRUE(Inside(v->GetBounds(), desk)) << when;
  });
  TQuestionWindow* front = s.app->TopWindow();
  int buttons = 0;
  front->ForEach([&](tui::View* v) {
    if (dynamic_cast<tui::Button*>(v) == nullptr || !v->GetState(tui::sfVisible)) return;
    ++buttons;
    EXPECT_TRUE(Inside(v->GetBounds(), front->size)) << when;
  });
  EXPECT_EQ(buttons, 2) << when;
}

TEST(ResizePlacement, ShrinkingKeepsEveryWindowOnScreenAndGrowingGivesTheSpaceBack) {
  const struct {
    bool cascade;
    bool dragged;
  } cases[] = {{true, false}, {false, false}, {true, true}};
  for (const auto& c : cases) {
    PlacementOptions() = TPlacementOptions{};
    PlacementOptions().cascade = c.cascade;
    AppScreen s(132, 43);
    QuestionWithFeedback(s);
    // A window of the framework's own beside them, and one that covers the desktop.
    auto* side = new tui::Window(tui::Rect(100, 30, 130, 40), "Side", 0);
    s.app->GetDesktop()->Insert(side);
    side->PutInFrontOf(s.app->GetDesktop()->GetBackground());
    TQuestionWindow* front = s.app->TopWindow();
    if (c.dragged) {
      front->SetState(tui::sfDragging, true);
      front->Locate(tui::Rect(90, 20, 130, 40));
      front->SetState(tui::sfDragging, false);
    }
    const tui::Rect large = front->GetBounds();
    const std::string name = std::string(c.cascade ? "cascade" : "tile") + (c.dragged ? ", dragged" : "");

    s.term.PushResize(80, 25);
    s.Keys("");
    CheckOnScreen(s, (name + ": 80 x 25").c_str());

    s.term.PushResize(80, 24);
    s.Keys("");
    CheckOnScreen(s, (name + ": 80 x 24").c_str());

    s.term.PushResize(132, 43);
    s.Keys("");
    CheckOnScreen(s, (name + ": back to 132 x 43").c_str());
    EXPECT_EQ(s.app->TopWindow()->GetBounds(), large) << name;
    EXPECT_EQ(s.app->Entry(1).window->GetBounds().Width(), 132) << name;
  }
  PlacementOptions() = TPlacementOptions{};
}

TEST(ResizePlacement, TheWholeDesktopSavedAfterCloseAllPagesFollowsTheScreen) {
  AppScreen s(80, 25);
  s.Open("First", "One row.");
  s.app->SetPageKind(kTextPageKind);
  s.app->ShowCurrentWindow();
  s.app->CloseAllPages();
  s.term.PushResize(132, 43);
  s.Keys("");
  s.Open("Again", "One row.");
  s.app->SetPageKind(kTextPageKind);
  s.app->ShowCurrentWindow();
  EXPECT_EQ(s.app->TopWindow()->GetBounds(), tui::Rect(0, 0, 132, 41));
}

}  // namespace
}  // namespace mero
