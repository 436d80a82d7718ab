// The desktop front end as the engine's bridge: response builders on the top
// window, number questions, pages that are not shown, and message boxes with
// CR LF line breaks.
#include <gtest/gtest.h>

#include <filesystem>

#include "app_screen.h"
#include "engine/startup.h"
#include "records/temp_dir.h"
#include "services/configuration.h"
#include "ui/file_dialogs.h"
#include "ui/desktop_front_end.h"
#include "ui/menus.h"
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

// The words of a screen or text, one blank between them (box-drawing characters count as blanks).
std::string Words(const std::string& text) {
  std::string words;
  bool gap = false;
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80 || ch == ' ' || ch == '\n') {
      gap = true;
      continue;
    }
    if (gap && !words.empty()) words += ' ';
    gap = false;
    words += ch;
  }
  return words;
}

TEST(DesktopFrontEnd, MessagesForNoHypertextAndNoHelp) {
  struct Case {
    const char* keys;
    const char* message;
  } cases[] = {
      {"F1", "Help file ZADEVIZ.EDI not found"},
      {"", "No hypertext.  Use the tab key to get back to the question."},
  };
  for (const Case& c : cases) {
    FrontEndScreen s;
    s.frontEnd.OpenPage();
    s.frontEnd.AskChoice("Is ice water?", "Yes|No", 1, "");
    s.app->ShowCurrentWindow();
    std::string shown;
    if (std::string(c.keys).empty()) {
      // Enter on a phrase without a target sends an empty hypertext label.
      std::string none;
      s.term.Then([&] { shown = s.term.Text(); });
      s.term.PushKeys("Enter");
      tui::Message(s.app.get(), tui::evCommand, cmHypertext, &none);
    } else {
      s.term.PushKeys(c.keys);
      s.term.Then([&] { shown = s.term.Text(); });
      s.term.PushKeys("Enter");
      s.Keys("");
    }
    // The box wraps the text: compare the words in order, frames and line ends left out.
    EXPECT_NE(Words(shown).find(Words(c.message)), std::string::npos) << c.message << "\n" << shown;
  }
}

TEST(DesktopFrontEnd, TheExerciseIsChosenInAFileDialogOverTheCurrentDirectory) {
  test::TempDir dir;
  test::WriteFile(dir.File("WATER.TXT"), ":INTRO\r\n");
  test::WriteFile(dir.File("water.mtx"), "");
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(dir.Dir());
  const struct {
    const char* keys;
    const char* chosen;
  } cases[] = {
      {"Tab Enter", "water.mtx"},        // "*.*": compiled files too
      {"Tab Down Enter", "WATER.TXT"},
      {"\"water\" Enter", "water"},      // a typed name as it is, found later as lessons are
      {"Esc", ""},
  };
  for (const auto& c : cases) {
    FrontEndScreen s;
    std::string screen;
    s.term.Then([&] { screen = s.Text(); });
    s.term.PushKeys(c.keys);
    EXPECT_EQ(s.frontEnd.AskExerciseFile(kOpenExerciseTitle), c.chosen) << c.keys;
    EXPECT_NE(screen.find("Open a TAVO text file (.TXT or .MTX)"), std::string::npos) << screen;
    EXPECT_NE(screen.find("WATER.TXT"), std::string::npos) << screen;
  }
  std::filesystem::current_path(saved);
}

TEST(DesktopFileDialogs, OfferTheCurrentDriveAndTheCopyDrives) {
  const struct {
    const char* copyDrives;
    const char* offered;
  } cases[] = {{"", "C"}, {"AB", "ABC"}, {"CA", "AC"}, {"B, A", "ABC"}};
  for (const auto& c : cases) {
    SetCopyDrives(c.copyDrives);
    EXPECT_EQ(FileDialogDrives(), c.offered) << c.copyDrives;
  }
  SetCopyDrives("");
}

}  // namespace
}  // namespace mero
