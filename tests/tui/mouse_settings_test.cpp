// The mouse settings: the double-click decision and the exchanged buttons, and
// the mouse dialog that edits them (tried out at once, taken over with OK,
// left as they were with Cancel).
#include <gtest/gtest.h>

#include "screen_fixture.h"
#include "tui/cluster.h"
#include "tui/mouse_dialog.h"
#include "tui/scroll_bar.h"

namespace tui {
namespace {

using testing::ExpectGolden;
using testing::Screen;

// Tests the mouse settings, which are shared state reached through CurrentMouseSettings(), and the
// dialog that edits them. A SettingsGuard puts the defaults back when its scope ends, so a changed
// interval or button exchange does not reach the next test. The dialog tests queue their keys and
// callbacks first and then call ExecMouseDialog, which works through that queue until a key closes
// the dialog.
struct SettingsGuard {
  ~SettingsGuard() { CurrentMouseSettings() = MouseSettings{}; }
};

TEST(MouseSettings, ASecondPressAtTheSamePlaceWithinTheIntervalIsADoubleClick) {
  SettingsGuard guard;
  const struct {
    int interval;
    Point at;
    int sinceLast;
    bool doubleClick;
  } cases[] = {
      {400, {5, 5}, 399, true},  {400, {5, 5}, 400, false}, {400, {6, 5}, 10, false},
      {200, {5, 5}, 300, false}, {200, {5, 5}, 150, true},  {1000, {5, 5}, 900, true},
      {400, {5, 5}, -1, false},
  };
  // The interval itself is already too late: at 400 ms, 399 counts and 400 does not. A negative
  // gap never pairs two presses.
  for (const auto& c : cases) {
    CurrentMouseSettings().doubleClickMs = c.interval;
    EXPECT_EQ(IsDoubleClick(c.at, {5, 5}, std::chrono::milliseconds(c.sinceLast)), c.doubleClick)
        << c.interval << " ms, " << c.sinceLast << " ms later";
  }
}

TEST(MouseSettings, ReversedButtonsExchangeLeftAndRight) {
  SettingsGuard guard;
  const struct {
    bool reverse;
    std::uint8_t pressed, seen;
  } cases[] = {
      {false, mbLeftButton, mbLeftButton}, {false, mbRightButton, mbRightButton},
      {true, mbLeftButton, mbRightButton}, {true, mbRightButton, mbLeftButton},
      {true, 0, 0},                        {true, mbLeftButton | mbRightButton, mbLeftButton | mbRightButton},
  };
  for (const auto& c : cases) {
    CurrentMouseSettings().reverseButtons = c.reverse;
    // With both buttons down the exchange gives the same mask back. The int() makes a failure
    // print a number instead of a character.
    EXPECT_EQ(LogicalButtons(c.pressed), c.seen) << c.reverse << " " << int(c.pressed);
  }
}

TEST(MouseDialog, ShowsTheSettingsInForce) {
  SettingsGuard guard;
  Screen s;
  std::string screen;
  // The text has to be taken before Esc, while the dialog is still on the screen.
  s.term.Then([&] { screen = s.Text(); });
  s.term.PushKeys("Esc");
  ExecMouseDialog(*s.app);
  ExpectGolden("mouse_dialog", screen);
}

TEST(MouseDialog, OkTakesTheSettingsOverAndCancelLeavesThemAsTheyWere) {
  const struct {
    const char* keys;
    int interval;
    bool reverse;
  } cases[] = {
      {"Right Right Enter", 600, false},
      {"Left Tab Space Enter", 300, true},
      {"End Tab Space Esc", kDefaultDoubleClickMs, false},
      {"Home Enter", kFastestPosition * kDoubleClickStepMs, false},
  };
  for (const auto& c : cases) {
    // Made anew for each case, because an accepted case leaves its interval behind: the 600 of the
    // first would be the starting point of the second.
    SettingsGuard guard;
    Screen s;
    s.term.PushKeys(c.keys);
    ExecMouseDialog(*s.app);
    EXPECT_EQ(CurrentMouseSettings().doubleClickMs, c.interval) << c.keys;
    EXPECT_EQ(CurrentMouseSettings().reverseButtons, c.reverse) << c.keys;
  }
}

TEST(MouseDialog, TheSpeedIsTriedOutWhileTheDialogIsOpen) {
  SettingsGuard guard;
  Screen s;
  int during = 0;
  bool seen = false;
  MouseDialog* dialog = nullptr;
  s.term.PushKeys("Right Right Right");
  s.term.Then([&] {
    during = CurrentMouseSettings().doubleClickMs;
    dialog = dynamic_cast<MouseDialog*>(s.app->TopView());
    ASSERT_NE(dialog, nullptr);
    // The position is asked for at run time, since the dialog exists only once the loop is
    // running.
    const Point at = dialog->test->MakeGlobal({3, 0});
    s.term.PushClick(at.x, at.y);
    s.term.PushClick(at.x, at.y, true);
    // Read between the clicks and Esc, while the dialog is still open.
    s.term.Then([&] { seen = dialog->test->seen; });
    s.term.PushKeys("Esc");
  });
  ExecMouseDialog(*s.app);
  EXPECT_EQ(during, 700);
  EXPECT_TRUE(seen);
  // Esc drops the 700 ms that was in force a moment before.
  EXPECT_EQ(CurrentMouseSettings().doubleClickMs, kDefaultDoubleClickMs);
}

}  // namespace
}  // namespace tui
