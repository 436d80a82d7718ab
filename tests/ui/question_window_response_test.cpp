// Recording responses from key scripts: hot keys focus and never press, the
// answer text and number of buttons, typed text and ticked check boxes, the
// disabled rule for tried choices and open pickers, the continue button, and
// the "Enter for more" button until the end of the text has been seen.
#include <gtest/gtest.h>

#include "app_screen.h"
#include "exercise/lesson_variables.h"
#include "ui/menus.h"
#include "ui/response_area.h"
#include "ui/text_view.h"

namespace mero {
namespace {

using testing::AppScreen;

TEST(ButtonTitles, HelpersTable) {
  struct Case {
    const char* title;
    const char* hot;
    const char* plain;
    char key;
  } cases[] = {
      {"Yes", "~Y~es", "Yes", 'Y'},
      {"~N~o", "~N~o", "No", 'N'},
      {"give up", "~g~ive up", "give up", 'G'},
      {"E~n~ter", "E~n~ter", "Enter", 'N'},
      {"", "", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnsureHotKey(c.title), c.hot) << c.title;
    EXPECT_EQ(PlainTitle(EnsureHotKey(c.title)), c.plain) << c.title;
    EXPECT_EQ(HotKeyOf(EnsureHotKey(c.title)), c.key) << c.title;
  }
  EXPECT_EQ(ButtonWidth("~Y~es"), 9);
  EXPECT_EQ(RowWidth("Yes|No"), 9 + 2 + 8 + 2);
}

// A choice window with the given buttons, shown and ready to wait.
TQuestionWindow& ShowChoice(AppScreen& s, const std::string& items, int defaultIndex) {
  TQuestionWindow& w = s.Open("Question", "Does rain fall from clouds?");
  w.AddChoiceButtons(items, defaultIndex, "Hint");
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  return w;
}

TEST(ResponseRecording, HotKeysFocusAndEnterAnswers) {
  struct Case {
    const char* keys;
    tui::Command command;
    const char* answer;
    int index;
  } cases[] = {
      {"Alt-N Enter", cmResponse + 1, "NO", 2},
      {"\"n\" Enter", cmResponse + 1, "NO", 2},
      {"Enter", cmResponse, "YES", 1},
      {"Alt-N Alt-Y Space", cmResponse, "YES", 1},
      {"Alt-H Enter", cmExtraButton, "HINT", 41},
  };
  for (const Case& c : cases) {
    AppScreen s;
    ShowChoice(s, "Yes|No", 1);
    EXPECT_EQ(s.Wait(c.keys), c.command) << c.keys;
    // The wait ended on the last key: no hot key pressed a button by itself.
    EXPECT_EQ(s.term.Pending(), 0u) << c.keys;
    EXPECT_EQ(AnswerText(), c.answer) << c.keys;
    EXPECT_EQ(AnswerIndex(), c.index) << c.keys;
    EXPECT_EQ(GetVariable("RESPONSE"), c.answer) << c.keys;
  }
}

TEST(ResponseRecording, ExactCapitalsKeepsTheCaption) {
  AppScreen s;
  SetExactCapitals(true);
  ShowChoice(s, "True|False", 1);
  EXPECT_EQ(s.Wait("\"f\" Enter"), cmResponse + 1);
  EXPECT_EQ(AnswerText(), "False");
  SetExactCapitals(false);
}

TEST(ResponseRecording, TypedTextGoesWithTheFirstButtonOnly) {
  {
    AppScreen s;
    AnswerIndex() = 7;
    TQuestionWindow& w = s.Open("Question", "What falls from clouds?");
    w.AddTextEntry("Your answer", 30, "~E~nter when done|~S~kip", 1, "");
    s.app->SetPageKind(kQuestionPage);
    s.app->ShowCurrentWindow();
    EXPECT_EQ(s.Wait("\"rain\" Enter"), cmResponse);
    EXPECT_EQ(AnswerText(), "RAIN");
    EXPECT_EQ(AnswerIndex(), 7);  // a typed answer leaves the number alone
  }
  {
    AppScreen s;
    TQuestionWindow& w = s.Open("Question", "What falls from clouds?");
    w.AddTextEntry("Your answer", 30, "~E~nter when done|~S~kip", 1, "");
    s.app->SetPageKind(kQuestionPage);
    s.app->ShowCurrentWindow();
    EXPECT_EQ(s.Wait("\"rain\" Alt-S Enter"), cmResponse + 1);
    EXPECT_EQ(AnswerText(), "SKIP");
    EXPECT_EQ(AnswerIndex(), 2);
  }
}

TEST(ResponseRecording, TickedEntriesJoinedByCommas) {
  AppScreen s;
  AnswerIndex() = 5;
  TQuestionWindow& w = s.Open("Question", "Which are letters?");
  w.AddCheckList("Tick", "A|B|C", "~E~nter when done", 1, "");
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  EXPECT_EQ(s.Wait("Space Right Right Space Enter"), cmResponse);
  EXPECT_EQ(AnswerText(), "A,C");
  EXPECT_EQ(AnswerIndex(), 0);
  EXPECT_EQ(TickedItems().to_ulong(), 0b101u);
  EXPECT_EQ(GetVariable("RESPONSE"), "A,C");
}

TEST(ResponseRecording, OnlyTheFirstSixteenEntriesCanBeTicked) {
  AppScreen s;
  std::string items;
  for (int i = 1; i <= 40; ++i) items += (i > 1 ? "|" : "") + std::string("E") + std::to_string(i);
  TQuestionWindow& w = s.Open("Question", "Tick them all.");
  w.AddCheckList("Tick", items, "~E~nter when done", 1, "");
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  for (int i = 0; i < 40; ++i) w.checkBoxes->Press(i);
  EXPECT_FALSE(w.checkBoxes->Mark(16));
  EXPECT_FALSE(w.checkBoxes->Mark(39));
  s.Text();  // drawing forty entries is safe
  EXPECT_EQ(s.Wait("Enter"), cmResponse);
  EXPECT_EQ(TickedItems().count(), 16u);
  EXPECT_EQ(AnswerText().substr(0, 6), "E1,E2,");
}

TEST(ResponseRecording, TriedChoiceIsGreyAndCannotBePressed) {
  AppScreen s;
  TQuestionWindow& w = s.Open("Question", "Does rain fall from clouds?");
  w.AddChoiceButtons("Yes|No", 1, "");
  s.app->SetPageKind(kQuestionPage);
  TriedChoices().set(1);
  s.app->ShowCurrentWindow();
  EXPECT_EQ(w.chosenSet, TriedChoices());
  // Enter on the disabled default and its hot key do nothing; No still answers.
  EXPECT_EQ(s.Wait("Enter Alt-Y Enter Alt-N Enter"), cmResponse + 1);
  EXPECT_EQ(AnswerIndex(), 2);
}

TEST(ResponseRecording, OpenPickerDisablesEveryButtonOfTheTopWindow) {
  AppScreen s;
  TQuestionWindow& w = ShowChoice(s, "Yes|No", 1);
  tui::View picker(tui::Rect(0, 0, 1, 1));
  s.app->SetPicker(&picker);
  int disabled = 0;
  for (tui::View* v : w.Children())
    if (dynamic_cast<TResponseButton*>(v) != nullptr && v->GetState(tui::sfDisabled)) ++disabled;
  EXPECT_EQ(disabled, 3);  // Yes, No and the extra Hint
  s.app->SetPicker(nullptr);
  for (tui::View* v : w.Children()) {
    if (dynamic_cast<TResponseButton*>(v) != nullptr) {
      EXPECT_FALSE(v->GetState(tui::sfDisabled));
    }
  }
}

TEST(ResponseRecording, ContinueOnlyRecordsNothing) {
  AppScreen s;
  AnswerText() = "BEFORE";
  AnswerIndex() = 3;
  s.Open("Page", "Some text.");
  s.app->SetPageKind(kTextPageKind);
  s.app->ShowCurrentWindow();
  EXPECT_EQ(s.Wait("Enter"), cmContinue);
  EXPECT_EQ(AnswerText(), "BEFORE");
  EXPECT_EQ(AnswerIndex(), 3);
}

TEST(ResponseRecording, EnterForMoreUntilTheEndIsSeen) {
  AppScreen s;
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "Line " + std::to_string(i) + "\r";
  TQuestionWindow& w = s.Open("Long", text);
  w.AddChoiceButtons("Yes|No", 1, "Give Up");
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  EXPECT_FALSE(s.term.Shows("Yes"));
  EXPECT_TRUE(s.Text().find("Enter for more") != std::string::npos);
  EXPECT_TRUE(s.term.Shows("Give Up"));
  // Enter presses "Enter for more": one page on, the end is in view, the
  // buttons come back and the default (Yes) has the focus again.
  s.Keys("Enter");
  const std::string shown = s.Text();
  EXPECT_TRUE(shown.find("Line 30") != std::string::npos);
  EXPECT_TRUE(shown.find("Enter for more") == std::string::npos);
  EXPECT_TRUE(shown.find("Yes") != std::string::npos);
  EXPECT_EQ(w.Current(), w.defaultControl);
  EXPECT_EQ(s.Wait("Enter"), cmResponse);
  EXPECT_EQ(AnswerText(), "YES");
}

}  // namespace
}  // namespace mero
