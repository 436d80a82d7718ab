// The lesson desktop's menus with every feature installed: no item is wired
// to nothing. Each item either is disabled (shown grey) or its command is
// served by someone when chosen; the accessories and the mouse dialog are
// offered.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app_screen.h"
#include "tui/command_set.h"
#include "tui/editor.h"
#include "tui/menu.h"
#include "tui/menu_view.h"
#include "ui/desktop_features.h"
#include "ui/menus.h"
#include "ui/text_view.h"
#include "ui/video_mode.h"

namespace mero {
namespace {

using testing::AppScreen;

void Collect(const tui::Menu& menu, std::vector<const tui::MenuItem*>& out) {
  for (const tui::MenuItem& item : menu.items) {
    if (item.subMenu) Collect(*item.subMenu, out);
    else if (!item.IsSeparator()) out.push_back(&item);
  }
}

TEST(LessonMenus, EveryItemIsServedWhenChosenOrShownDisabled) {
  ResetVideoMode();
  AppScreen s;
  InstallDesktopFeatures(*s.app);
  s.Page("Question one", "What is it?");
  s.app->OpenPage();
  s.app->ShowCurrentWindow();
  s.Text();  // idle time: the features bring their commands up to date
  for (tui::Command c : {cmCalculator, cmCalendar, cmMouse, cmVideoMode, cmComment})
    EXPECT_TRUE(tui::CommandEnabled(c)) << c;
  EXPECT_FALSE(tui::CommandEnabled(cmGotoNotes));  // no notes yet
  // Not chosen here: they leave the program, start a shell or print.
  const std::set<tui::Command> leaveAlone = {tui::cmQuit, cmDosShell, cmPrint};
  std::vector<const tui::MenuItem*> items;
  Collect(*s.app->GetMenuBar()->menu, items);
  int served = 0;
  for (const tui::MenuItem* item : items) {
    if (leaveAlone.count(item->command) != 0 || !item->Enabled()) continue;
    // Whatever the item opens, Esc closes it again.
    s.term.PushKeys("Esc Esc");
    tui::Event e = tui::Event::Cmd(item->command);
    s.app->HandleEvent(e);
    EXPECT_EQ(e.what, tui::evNothing) << item->name << " is not served";
    ++served;
    s.Text();
  }
  EXPECT_GE(served, 20);
  ResetVideoMode();
  tui::SetEditorDialog({});
  tui::SetEditorClipboard(nullptr);
  ClipboardText().clear();
}

}  // namespace
}  // namespace mero
