// Golden screens: a dialog with every control, a menu open, the status line under two help contexts,
// a list box scrolled and a window being moved (MERO_UPDATE_GOLDEN=1 rewrites the files).
#include <gtest/gtest.h>

#include "demo_desktop.h"
#include "tui/window.h"

namespace tui {
namespace {

using testing::ControlsDialog;
using testing::ExpectGolden;
using testing::Screen;

// Draws typical screens in the memory terminal and compares their text, and for the dialog also
// their colour attributes, with stored golden files. What exists only inside a modal loop, such as
// an open menu or a drag, is captured by a callback queued between the keys that reach that state
// and those that leave it. The comparison follows once the loop has returned.
TEST(Gallery, DialogWithEveryControl) {
  Screen s;
  testing::AddDemoMenusAndStatus(*s.app);
  DisableCommand(cmHelp);
  ControlsDialog c;
  std::string text, attrs;
  s.term.Then([&] {
    text = s.Text();
    attrs = s.Attrs();
  });
  s.term.PushKeys("Esc");
  EXPECT_EQ(s.app->ExecDialog(&c.dialog), cmCancel);
  ExpectGolden("dialog_every_control", text);
  ExpectGolden("dialog_every_control.attr", attrs);
}

TEST(Gallery, DialogColoursOnAMonochromeScreen) {
  Screen s(80, 25, ScreenKind::Monochrome);
  ControlsDialog c;
  std::string attrs;
  s.term.Then([&] { attrs = s.Attrs(); });
  s.term.PushKeys("Esc");
  s.app->ExecDialog(&c.dialog);
  ExpectGolden("dialog_every_control.mono.attr", attrs);
}

TEST(Gallery, MenuOpenWithKeyHints) {
  Screen s;
  testing::AddDemoMenusAndStatus(*s.app);
  std::string text;
  s.term.PushKeys("F10 Right Down Down");
  s.term.Then([&] { text = s.Text(); });
  s.RunScript("Esc Esc");
  ExpectGolden("menu_file_open", text);
  // Leaving the menu with Esc must not send the command of the highlighted item.
  EXPECT_TRUE(s.app->commands.empty());
}

TEST(Gallery, StatusLineUnderTwoHelpContexts) {
  Screen s;
  testing::AddDemoMenusAndStatus(*s.app);
  auto* plain = new Window(Rect(0, 0, 40, 10), "Question", 1);
  auto* back = new Window(Rect(20, 5, 60, 15), "Definition", 2);
  back->helpCtx = testing::hcGoBack;
  s.app->GetDesktop()->Insert(plain);
  s.app->GetDesktop()->Insert(back);
  // Idle lets the status line catch up with the help context of the active window, here the one
  // inserted last, before the screen is read.
  s.app->Idle();
  const std::string goBack = s.Text();
  plain->Select();
  s.app->Idle();
  const std::string normal = s.Text();
  ExpectGolden("status_go_back", goBack);
  ExpectGolden("status_normal", normal);
}

TEST(Gallery, ListBoxScrolled) {
  Screen s;
  ControlsDialog c;
  std::string text;
  s.term.PushKeys("Alt-I Ctrl-PgDn Up");
  s.term.Then([&] { text = s.Text(); });
  s.term.PushKeys("Esc");
  s.app->ExecDialog(&c.dialog);
  // Ctrl-PgDn goes to the last item and Up comes back one, to 8, which is still in view, so the
  // list need not scroll.
  EXPECT_EQ(c.list->focused, 8);
  EXPECT_EQ(c.list->topItem, 5);
  ExpectGolden("list_box_scrolled", text);
}

TEST(Gallery, WindowBeingMoved) {
  Screen s;
  testing::AddDemoMenusAndStatus(*s.app);
  auto* w = new Window(Rect(5, 3, 45, 13), "Moving", 1);
  s.app->GetDesktop()->Insert(w);
  std::string during;
  // Ctrl-F5 style move from the keyboard: the frame turns single while dragging.
  s.app->PutEvent(Event::Cmd(cmResize));
  s.term.PushKeys("Right Right Down");
  s.term.Then([&] { during = s.Text(); });
  s.RunScript("Enter");
  // Two steps right and one down shift both corners alike, from (5,3)-(45,13) to (7,4)-(47,14), so
  // the size stays 40 by 10.
  EXPECT_EQ(w->GetBounds(), Rect(7, 4, 47, 14));
  ExpectGolden("window_moving", during);
}

}  // namespace
}  // namespace tui
