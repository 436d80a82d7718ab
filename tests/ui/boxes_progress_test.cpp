// The compile progress window on the desktop: its place and bar, the freeze
// released while it shows, and the factory the compiler takes it from.
#include <gtest/gtest.h>

#include <string>

#include "boxes_screen.h"
#include "services/desktop_freeze.h"
#include "ui/progress_window.h"

namespace mero {
namespace {

using testing::BoxScreen;
using testing::ExpectGolden;

// Takes the desktop's progress window through Create, Advance and Close, and reads the outcome
// from the window's bounds, the filled cells of its bar and the screen text. The freeze count is
// state shared by the whole process, so the tests end with InitDesktopFreeze and leave nothing
// raised for the next one.
TEST(ProgressWindow, FillsItsBarAndGoesAwayOnClose) {
  BoxScreen s;
  InitDesktopFreeze();
  FreezeDesktop();
  TDesktopCompileProgress progress(*s.app);
  const std::string title = "Compiling C:\\LESSONS\\WATER.TXT";
  progress.Create(title, 2 * 500 + 1);
  EXPECT_EQ(FreezeCount(), 0) << "the window releases the freeze so that it is drawn";
  TProgressWindow* w = progress.Window();
  ASSERT_NE(w, nullptr);
  // w = max(40, 31 + 10) = 41; desktop height 23.
  EXPECT_EQ(w->GetBounds(), tui::Rect(40 - 20, 11, 20 + 41, 16));
  EXPECT_EQ(w->BarView()->GetBounds(), tui::Rect(2, 2, w->size.x - 2, 3));
  EXPECT_EQ(w->flags, 0) << "no move, grow, close or zoom";
  progress.Advance(0);
  progress.Advance(500);
  // The bar is 41 - 4 = 37 cells wide and 500 of 1001 steps cover 18.48 of them, so 18 are filled,
  // the same as 37 / 2 in integers.
  EXPECT_EQ(w->BarView()->Bar().Cells(), w->BarView()->size.x / 2);
  ExpectGolden("boxes_progress", s.Text());
  // Advance adds to what is done and does not set a position: 0 + 500 + 501 reaches the total of
  // 1001.
  progress.Advance(501);
  EXPECT_EQ(w->BarView()->Bar().Cells(), w->BarView()->size.x);
  progress.Close();
  EXPECT_EQ(progress.Window(), nullptr);
  EXPECT_EQ(FreezeCount(), 1) << "closing freezes the desktop again";
  EXPECT_EQ(s.Text().find("Compiling"), std::string::npos);
  progress.Close();  // a second close changes nothing
  EXPECT_EQ(FreezeCount(), 1);
  InitDesktopFreeze();
}

TEST(ProgressWindow, ATitleWiderThanTheDesktopStaysOnIt) {
  BoxScreen s;
  TDesktopCompileProgress progress(*s.app);
  // The title has 110 characters against 80 columns.
  progress.Create("Compiling " + std::string(100, 'X'), 10);
  const tui::Rect r = progress.Window()->GetBounds();
  EXPECT_GE(r.a.x, 0);
  EXPECT_LE(r.b.x, 80);
  progress.Advance(10);
  progress.Close();
  InitDesktopFreeze();
}

TEST(ProgressWindow, InstalledFactoryGivesTheDesktopForm) {
  BoxScreen s;
  InstallDesktopCompileProgress(*s.app);
  auto made = MakeCompileProgress();
  EXPECT_NE(dynamic_cast<TDesktopCompileProgress*>(made.get()), nullptr);
  // The factory was given this test's application, so it is taken out before s is destroyed.
  UninstallDesktopCompileProgress();
  EXPECT_EQ(dynamic_cast<TDesktopCompileProgress*>(MakeCompileProgress().get()), nullptr);
  InitDesktopFreeze();
}

}  // namespace
}  // namespace mero
