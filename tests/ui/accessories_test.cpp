// The accessories on the lesson desktop: Calculator and Calendar from the
// Window menu, not modal, one of each, closed with Esc; the calculator's value
// pasted into the notes and into an answer line.
#include <gtest/gtest.h>

#include "app_screen.h"
#include "tui/calculator.h"
#include "tui/calendar.h"
#include "tui/command_set.h"
#include "tui/desktop.h"
#include "tui/editor_file.h"
#include "ui/desktop_features.h"
#include "ui/desktop_front_end.h"
#include "ui/text_view.h"

namespace mero {
namespace {

using testing::AppScreen;

struct AccessoriesScreen : AppScreen {
  AccessoriesScreen() {
    ClipboardText().clear();
    InstallNotesFeature(*app);
    InstallAccessoriesFeature(*app);
  }
  ~AccessoriesScreen() {
    ClipboardText().clear();
    tui::SetEditorDialog({});
    tui::SetEditorClipboard(nullptr);
  }
  template <typename W>
  int Count() {
    int n = 0;
    for (tui::View* v : app->GetDesktop()->Children())
      if (dynamic_cast<W*>(v) != nullptr) ++n;
    return n;
  }
  tui::View* Front() {
    return app->GetDesktop()->FirstThat([](tui::View* v) { return v->GetState(tui::sfVisible); });
  }
};

TEST(Accessories, OpenFromTheWindowMenuOneOfEachAndCloseWithEsc) {
  AccessoriesScreen s;
  s.Keys("Alt-W \"u\"");
  ASSERT_NE(dynamic_cast<tui::Calculator*>(s.Front()), nullptr);
  EXPECT_EQ(s.Front()->helpCtx, 4);
  s.Keys("Alt-W \"l\"");
  ASSERT_NE(dynamic_cast<tui::Calendar*>(s.Front()), nullptr);
  EXPECT_EQ(s.Front()->helpCtx, 5);
  EXPECT_TRUE(s.Text().find(tui::MonthName(tui::Today().month)) != std::string::npos);
  s.Keys("Alt-W \"u\"");  // the open calculator comes to the front again
  EXPECT_NE(dynamic_cast<tui::Calculator*>(s.Front()), nullptr);
  EXPECT_EQ(s.Count<tui::Calculator>(), 1);
  EXPECT_EQ(s.Count<tui::Calendar>(), 1);
  EXPECT_TRUE(tui::CommandEnabled(tui::cmCopy));  // Edit > Copy copies the value
  s.Keys("Esc Esc");
  EXPECT_FALSE(tui::CommandEnabled(tui::cmCopy));  // and no longer once it is gone
  EXPECT_FALSE(tui::CommandEnabled(tui::cmPaste));
  EXPECT_EQ(s.Count<tui::Calculator>(), 0);
  EXPECT_EQ(s.Count<tui::Calendar>(), 0);
}

TEST(Accessories, TheCalculatorsValueIsPastedIntoNotesAndAnAnswerLine) {
  AccessoriesScreen s;
  TDesktopFrontEnd frontEnd(*s.app);
  RegisterBridge(&frontEnd);
  s.Keys("Alt-W \"u\" \"6*7=\" Ctrl-Ins Esc F4 Shift-Ins");
  EXPECT_EQ(ClipboardText(), "42");
  auto* notes = dynamic_cast<tui::EditWindow*>(s.Front());
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->editor->Text(), "42");
  s.Keys("Alt-F3 Alt-N");  // close the notes without saving
  frontEnd.OpenPage();
  frontEnd.AskFreeText("What is six times seven?", "Short response please:", 20, "~E~nter when done", 1, "");
  // A new calculator starts from the clipboard's value.
  s.term.PushKeys("Alt-W \"u\" Shift-Ins \"*10=\" Ctrl-Ins Esc Shift-Ins Enter");
  frontEnd.RunPage();
  EXPECT_EQ(AnswerText(), "420");
  RegisterBridge(nullptr);
}

}  // namespace
}  // namespace mero
