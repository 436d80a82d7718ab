// The mouse: the tracker's well-formed stream (presses paired with releases, repeats of a held
// button), waits for the mouse that give back the event that ended them, the wheel and held
// scroll arrows.
#include "tui/mouse_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_fixture.h"
#include "tui/button.h"
#include "tui/dialog.h"
#include "tui/list_viewer.h"
#include "tui/scroll_bar.h"

namespace tui {
namespace {

TerminalEvent Report(std::uint16_t what, int x, int y, std::uint8_t buttons) {
  TerminalEvent t;
  t.kind = TerminalEvent::Mouse;
  t.mouse.where = {x, y};
  t.mouseWhat = what;
  t.mouse.buttons = buttons;
  if (what == evMouseWheel) t.mouse.wheel = static_cast<std::int8_t>(buttons ? 1 : -1);
  return t;
}

std::string Show(const std::vector<Event>& events) {
  std::string out;
  for (const Event& e : events) {
    if (!out.empty()) out += ' ';
    switch (e.what) {
      case evMouseDown: out += e.mouse.doubleClick ? "double" : "down"; break;
      case evMouseUp: out += "up"; break;
      case evMouseMove: out += "move"; break;
      case evMouseAuto: out += "auto"; break;
      case evMouseWheel: out += e.mouse.wheel < 0 ? "wheel-up" : "wheel-down"; break;
      default: out += "?"; break;
    }
    if (e.what == evMouseDown || e.what == evMouseMove) out += e.mouse.buttons == mbRightButton ? " R" : " L";
    out += "@" + std::to_string(e.mouse.where.x) + "," + std::to_string(e.mouse.where.y);
  }
  return out;
}

struct Step {
  std::uint16_t what;
  int x, y;
  std::uint8_t buttons;
  std::int64_t timeMs;
};

std::string Track(const std::vector<Step>& steps) {
  MouseTracker tracker;
  std::vector<Event> all;
  for (const Step& s : steps) {
    std::vector<Event> got = tracker.Take(Report(s.what, s.x, s.y, s.buttons), s.timeMs);
    all.insert(all.end(), got.begin(), got.end());
  }
  return Show(all);
}

TEST(MouseTracker, MakesAWellFormedStreamOfWhateverTheTerminalSends) {
  const struct {
    std::vector<Step> steps;
    std::string events;
  } cases[] = {
      {{{evMouseDown, 3, 4, mbLeftButton, 0}, {evMouseUp, 3, 4, 0, 10}}, "down L@3,4 up@3,4"},
      // A press whose release never came: the release is made up (off the screen) before the next press.
      {{{evMouseDown, 3, 4, mbLeftButton, 0}, {evMouseDown, 9, 9, mbRightButton, 1000}},
       "down L@3,4 up@-1,-1 down R@9,9"},
      // Releases and motion without a press mean nothing.
      {{{evMouseUp, 3, 4, 0, 0}, {evMouseMove, 5, 5, mbLeftButton, 5}}, ""},
      {{{evMouseDown, 1, 1, mbLeftButton, 0}, {evMouseMove, 90, -3, mbLeftButton, 5}, {evMouseUp, 90, -3, 0, 9}},
       "down L@1,1 move L@90,-3 up@90,-3"},
      // The wheel, held or not, changes nothing of the button.
      {{{evMouseWheel, 7, 8, 0, 0}, {evMouseWheel, 7, 8, 1, 5}}, "wheel-up@7,8 wheel-down@7,8"},
      {{{evMouseDown, 1, 1, mbLeftButton, 0}, {evMouseWheel, 7, 8, 1, 5}, {evMouseUp, 1, 1, 0, 9}},
       "down L@1,1 wheel-down@7,8 up@1,1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Track(c.steps), c.events);
}

TEST(MouseTracker, AHeldButtonRepeatsUntilReleasedOrAKeyComes) {
  MouseTracker t;
  EXPECT_EQ(t.MsUntilRepeat(0), -1);
  t.Take(Report(evMouseDown, 5, 6, mbLeftButton), 1000);
  EXPECT_EQ(t.MsUntilRepeat(1000), 400);
  EXPECT_FALSE(t.Repeat(1399));
  std::optional<Event> r = t.Repeat(1400);
  ASSERT_TRUE(r);
  EXPECT_EQ(Show({*r}), "auto@5,6");
  EXPECT_EQ(t.MsUntilRepeat(1400), 80);
  t.Take(Report(evMouseMove, 6, 6, mbLeftButton), 1410);
  EXPECT_EQ(Show({*t.Repeat(1480)}), "auto@6,6");
  t.Forget();
  EXPECT_EQ(t.MsUntilRepeat(2000), -1);
  EXPECT_FALSE(t.Repeat(5000));
}

// A dialog with two buttons; the loop ends with the command of the button pressed.
struct TwoButtons {
  TwoButtons() : dialog(Rect(10, 5, 50, 15), "Two") {
    dialog.Insert(new Button(Rect(2, 6, 12, 8), "~O~K", cmOK, bfDefault));
    dialog.Insert(new Button(Rect(14, 6, 26, 8), "Cancel", cmCancel, bfNormal));
  }
  Dialog dialog;
};

TEST(MouseWaits, TheEventThatEndsAWaitIsKeptAndAButtonIsPressedOnlyByAReleaseOnIt) {
  // OK is at screen columns 12..20 on row 12 (the dialog is on the desktop, one row down).
  const struct {
    const char* name;
    std::function<void(MemoryTerminal&)> script;
    Command result;
  } cases[] = {
      {"click", [](MemoryTerminal& t) { t.PushClick(14, 12); }, cmOK},
      {"press without release, then Esc",
       [](MemoryTerminal& t) {
         t.PushMouse(evMouseDown, 14, 12);
         t.PushKeys("Esc");
       },
       cmCancel},
      {"release off the button", [](MemoryTerminal& t) { t.PushDrag({14, 12}, {40, 3}); t.PushKeys("Esc"); }, cmCancel},
      {"press on OK, then a press on Cancel",
       [](MemoryTerminal& t) {
         t.PushMouse(evMouseDown, 14, 12);
         t.PushClick(27, 12);
       },
       cmCancel},
      {"release without press, then Enter",
       [](MemoryTerminal& t) {
         t.PushMouse(evMouseUp, 14, 12, 0);
         t.PushKeys("Enter");
       },
       cmOK},
      {"wheel while held, then release", [](MemoryTerminal& t) {
         t.PushMouse(evMouseDown, 14, 12);
         t.PushWheel(14, 12, 1);
         t.PushMouse(evMouseUp, 14, 12, 0);
       },
       cmOK},
  };
  for (const auto& c : cases) {
    testing::Screen s;
    TwoButtons d;
    c.script(s.term);
    EXPECT_EQ(s.app->ExecDialog(&d.dialog), c.result) << c.name;
    EXPECT_EQ(s.term.Pending(), 0u) << c.name;
  }
}

TEST(MouseWheelAndRepeat, TheWheelScrollsListsAndAHeldArrowKeepsStepping) {
  testing::Screen s;
  Dialog dialog(Rect(0, 0, 40, 12), "List");
  auto* bar = new ScrollBar(Rect(21, 1, 22, 7));
  auto* list = new ListBox(Rect(1, 1, 21, 7), 1, bar);
  std::vector<std::string> items;
  for (int i = 0; i < 30; ++i) items.push_back("item " + std::to_string(i));
  list->NewList(items);
  dialog.Insert(bar);
  dialog.Insert(list);
  s.app->GetDesktop()->Insert(&dialog);
  // List rows are on screen rows 2..7; the bar's down arrow at (21, 7).
  s.term.PushWheel(5, 3, 1);
  s.term.Then([&] { EXPECT_EQ(list->focused, 1); });
  s.term.PushWheel(5, 3, 1);
  s.term.PushWheel(5, 3, 1);
  s.term.PushWheel(5, 3, -1);
  s.term.PushWheel(5, 3, 1);
  s.term.Then([&] { EXPECT_EQ(list->focused, 3); });
  s.term.PushMouse(evMouseDown, 21, 7);
  s.term.PushMouse(evMouseAuto, 21, 7);
  s.term.PushMouse(evMouseAuto, 21, 7);
  s.term.PushMouse(evMouseAuto, 30, 7);  // off the arrow: no step
  s.term.PushMouse(evMouseUp, 21, 7, 0);
  s.term.Then([&] { EXPECT_EQ(list->focused, 6); });
  s.term.Then([&] { s.app->EndModal(cmQuit); });
  s.app->Run();
  s.app->GetDesktop()->Remove(&dialog);
}

}  // namespace
}  // namespace tui
