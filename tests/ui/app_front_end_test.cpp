// The desktop front end as the engine's bridge: response builders on the top
// window, number questions, pages that are not shown, and message boxes with
// CR LF line breaks.
#include <gtest/gtest.h>

#include "app_screen.h"
#include "ui/desktop_front_end.h"
#include "ui/response_area.h"

namespace mero {
namespace {

using testing::AppScreen;

struct FrontEndScreen : AppScreen {
  FrontEndScreen() : frontEnd(*app) {
    RegisterBridge(&frontEnd);
    RegisterDialogs(&frontEnd);
  }
  ~FrontEndScreen() {
    RegisterDialogs(nullptr);
    RegisterBridge(nullptr);
  }
  TDesktopFrontEnd frontEnd;
};

int Buttons(TQuestionWindow& w) {
  int n = 0;
  for (tui::View* v : w.Children())
    if (dynamic_cast<TResponseButton*>(v) != nullptr) ++n;
  return n;
}

TEST(DesktopFrontEnd, NumberQuestionsAreButtonsOrAnInputLine) {
  FrontEndScreen s;
  s.frontEnd.OpenPage();
  s.frontEnd.AskNumber("How many?", 1, 9);
  EXPECT_EQ(Buttons(*s.app->TopWindow()), 9);
  EXPECT_EQ(s.app->TopWindow()->kind, kQuestionPage);
  s.frontEnd.ClosePage();
  s.frontEnd.OpenPage();
  s.frontEnd.AskNumber("How many?", 1, 10);
  TQuestionWindow& w = *s.app->TopWindow();
  ASSERT_NE(w.input, nullptr);
  EXPECT_EQ(w.input->size.x, 10);
  s.term.PushKeys("\"12\" Enter");
  s.frontEnd.RunPage();
  EXPECT_EQ(AnswerText(), "12");
}

TEST(DesktopFrontEnd, ChoiceThroughTheBridgeAndAnEmptyPageThatDoesNotWait) {
  FrontEndScreen s;
  s.frontEnd.OpenPage();
  s.frontEnd.AskChoice("Is ice water?", "Yes|No", 1, "");
  s.term.PushKeys("Alt-N Enter");
  s.frontEnd.RunPage();
  EXPECT_EQ(AnswerText(), "NO");
  EXPECT_EQ(AnswerIndex(), 2);
  s.frontEnd.ShowPage("");  // nothing pending: not shown, no wait
  EXPECT_EQ(s.app->Count(), 1);
  s.frontEnd.CloseAllPages();
  EXPECT_EQ(s.app->Count(), 0);
}

TEST(DesktopFrontEnd, MessageBoxBreaksLinesAtCrLf) {
  EXPECT_EQ(BoxLines("12 is NOT a whole number \r\nfrom 1 to 10"), "12 is NOT a whole number \rfrom 1 to 10");
  FrontEndScreen s;
  std::string shown;
  s.term.Then([&] { shown = s.term.Text(); });
  s.term.PushKeys("Enter");
  s.frontEnd.InfoBox("First line\r\nSecond line");
  EXPECT_NE(shown.find("First line"), std::string::npos);
  EXPECT_NE(shown.find("Second line"), std::string::npos);
  const std::size_t first = shown.find("First line");
  const std::size_t rowEnd = shown.find('\n', first);
  EXPECT_GT(shown.find("Second line"), rowEnd);  // on a row of its own
}

}  // namespace
}  // namespace mero
