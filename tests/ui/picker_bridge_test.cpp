// The general list chooser and the list picker run through the desktop front
// end and the lesson application's wait: title, no prompt line, the chosen
// item, leaving without a choice.
#include <gtest/gtest.h>

#include <string>

#include "engine/bridge.h"
#include "services/desktop_freeze.h"
#include "exercise/lesson_variables.h"
#include "tui/desktop.h"
#include "tui/memory_terminal.h"
#include "ui/desktop_front_end.h"
#include "ui/lesson_app.h"
#include "ui/list_picker.h"

namespace mero {
namespace {

struct LessonDesk {
  tui::MemoryTerminal term{80, 25};
  TLessonApp app{term};
  TDesktopFrontEnd front{app};
  LessonDesk() {
    RegisterBridge(&front);
    tui::SetShowMarkers(false);
  }
  ~LessonDesk() {
    RegisterBridge(nullptr);
    InitDesktopFreeze();
  }
  std::string Text() {
    app.Flush(true);
    return term.Text();
  }
};

TEST(PickerOnTheDesktop, ChooseFromListShowsTheTitleAndGivesTheItem) {
  LessonDesk d;
  std::string screen;
  d.term.Then([&] { screen = d.Text(); });
  d.term.PushKeys("Down Enter");
  EXPECT_EQ(d.front.ChooseFromList("Ann|Bob|Cy", "Choose your name from the list"), 2);
  EXPECT_EQ(AnswerCase("Bob"), AnswerText());
  EXPECT_NE(screen.find("Choose your name from the list"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Esc-Cancel"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("ESC - "), std::string::npos) << "no prompt, no prompt line";
  EXPECT_EQ(d.app.Picker(), nullptr) << "the picker is cleared after Done";
  EXPECT_EQ(d.Text().find("Esc-Cancel"), std::string::npos) << "the dialog is gone";
}

TEST(PickerOnTheDesktop, LeavingWithoutAChoiceGivesNothing) {
  LessonDesk d;
  d.term.PushKeys("Down Esc");
  EXPECT_EQ(d.front.ChooseFromList("Ann|Bob", "Who are you?"), 0);
  EXPECT_EQ(AnswerText(), "");
  EXPECT_EQ(GetVariable("RESPONSE"), "");
}

}  // namespace
}  // namespace mero
