// Golden screens of question windows of each kind (choice buttons, text entry,
// check lists on one and two rows, continue, "Enter for more"), a cascade of
// three windows and the tile layout.
#include <gtest/gtest.h>

#include "app_screen.h"
#include "ui/response_area.h"
#include "ui/text_view.h"

namespace mero {
namespace {

using testing::AppScreen;
using testing::ExpectScreen;

// The screens in these tests are built in one order: Open makes the window, any controls are added
// to it, SetPageKind and ShowCurrentWindow put it up, and only then does Text read the screen for
// the comparison.
TEST(QuestionWindowScreen, ChoiceButtonsWithExtras) {
  AppScreen s;
  TQuestionWindow& w = s.Open("Clouds", "Does rain fall from clouds?");
  w.AddChoiceButtons("Yes|No", 1, "Hint|Give Up");
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  ExpectScreen("question_choice", s.Text());
}

TEST(QuestionWindowScreen, TextEntry) {
  AppScreen s;
  TQuestionWindow& w = s.Open("Evaporation", "What does the sun turn water into?");
  // The ~ pairs mark the hot letters, E for the first button and S for the second.
  w.AddTextEntry("Your answer", 30, "~E~nter when done|~S~kip", 1, "");
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  ExpectScreen("question_text_entry", s.Text());
}

TEST(QuestionWindowScreen, CheckListOnOneRowAndOnTwo) {
  {
    // Each block has its own AppScreen, so the second question starts on a fresh desktop and not
    // stacked on the first.
    AppScreen s;
    TQuestionWindow& w = s.Open("Forms of water", "Which of these are water?");
    w.AddCheckList("Tick", "Ice|Steam|Sand", "~E~nter when done", 1, "");
    s.app->SetPageKind(kQuestionPage);
    s.app->ShowCurrentWindow();
    ExpectScreen("question_checks_one_row", s.Text());
  }
  {
    AppScreen s;
    TQuestionWindow& w = s.Open("Forms of water", "Which of these hold water?");
    // Five entries are enough to need a second row, where the three above fit on one.
    w.AddCheckList("Tick", "Clouds|Rivers|Ice|Sea|Lakes", "~E~nter when done", 1, "");
    s.app->SetPageKind(kQuestionPage);
    s.app->ShowCurrentWindow();
    ExpectScreen("question_checks_two_rows", s.Text());
  }
}

// No button is added here, yet the expected screen has one to continue with. The \r in the text
// starts a new line.
TEST(QuestionWindowScreen, TextPageWithContinue) {
  AppScreen s;
  s.Open("The water cycle", "Water moves between the sea,\rthe air and the land.");
  s.app->SetPageKind(kTextPageKind);
  s.app->ShowCurrentWindow();
  ExpectScreen("question_continue", s.Text());
}

TEST(QuestionWindowScreen, LongTextShowsEnterForMoreAndKeepsExtras) {
  AppScreen s;
  std::string text;
  // The text has to be longer than the window: that is what replaces Yes and No with "Enter for
  // more" while Give Up stays. A shorter text would show the answers at once.
  for (int i = 1; i <= 30; ++i) text += "Line " + std::to_string(i) + " of a long page.\r";
  TQuestionWindow& w = s.Open("Long page", text);
  w.AddChoiceButtons("Yes|No", 1, "Give Up");
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  ExpectScreen("question_more", s.Text());
}

// SetPageKind and ShowCurrentWindow take no window, so each one is shown before the next is
// opened.
TEST(WindowStackScreen, CascadeOfThreeWindows) {
  AppScreen s;
  s.Open("Text page", "A short page of text\rof three\rrows.");
  s.app->SetPageKind(kTextPageKind);
  s.app->ShowCurrentWindow();
  TQuestionWindow& q = s.Open("Question", "Is ice water?");
  q.AddChoiceButtons("Yes|No", 1, "");
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  s.Open("Feedback", "Right: ice is frozen water.");
  s.app->SetPageKind(kMessagePage);
  s.app->ShowCurrentWindow();
  ExpectScreen("stack_cascade", s.Text());
}

TEST(WindowStackScreen, TileLayout) {
  AppScreen s;
  // The placement options are shared state, so cascading is turned off before the first Open to
  // cover both windows.
  PlacementOptions().cascade = false;
  TQuestionWindow& q = s.Open("Question", "Is steam water?");
  q.AddChoiceButtons("Yes|No", 1, "");
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  s.Open("Feedback", "Right: steam is water\ras a gas.");
  s.app->SetPageKind(kMessagePage);
  s.app->ShowCurrentWindow();
  ExpectScreen("stack_tile", s.Text());
  // Puts the default placement back, or later tests in the same process would be tiled too.
  PlacementOptions() = TPlacementOptions{};
}

}  // namespace
}  // namespace mero
