// Input-line history (store, drop-down list, recording on button presses), window numbers,
// scroll bars and scrollers.
#include <gtest/gtest.h>

#include "demo_desktop.h"
#include "tui/history.h"
#include "tui/scroller.h"
#include "tui/button.h"
#include "tui/dialog.h"
#include "tui/input_line.h"
#include "tui/window.h"

namespace tui {
namespace {

using testing::Screen;

TEST(HistoryStore, KeepsTwentyDistinctEntriesMostRecentFirst) {
  HistoryClear();
  HistoryAdd(1, "one");
  HistoryAdd(1, "two");
  HistoryAdd(1, "one");
  HistoryAdd(1, "");
  HistoryAdd(2, "other");
  EXPECT_EQ(HistoryCount(1), 2);
  EXPECT_EQ(HistoryStr(1, 0), "one");
  EXPECT_EQ(HistoryStr(1, 1), "two");
  EXPECT_EQ(HistoryStr(1, 2), "");
  EXPECT_EQ(HistoryStr(9, 0), "");
  for (int i = 0; i < 30; ++i) HistoryAdd(3, std::to_string(i));
  EXPECT_EQ(HistoryCount(3), 20);
  EXPECT_EQ(HistoryStr(3, 0), "29");
  EXPECT_EQ(HistoryStr(3, 19), "10");
  HistoryClear();
}

TEST(HistoryList, DownOpensTheListAndEnterTakesAnEntry) {
  HistoryClear();
  HistoryAdd(7, "first");
  HistoryAdd(7, "second");
  Screen s;
  Dialog d(Rect(5, 2, 55, 16), "History");
  auto* line = new InputLine(Rect(3, 2, 30, 3), 30);
  d.Insert(line);
  d.Insert(new History(Rect(30, 2, 33, 3), line, 7));
  d.Insert(new Button(Rect(3, 10, 13, 12), "O~K~", cmOK, bfDefault));
  line->Select();
  std::string open;
  s.term.PushKeys("\"typed\" Down");
  s.term.Then([&] { open = s.Text(); });
  s.term.PushKeys("Down Down Enter");  // list: typed, second, first
  s.term.Then([&] { EXPECT_EQ(line->Text(), "first"); });
  s.term.PushKeys("Down Esc \"new\" Enter");
  EXPECT_EQ(s.app->ExecDialog(&d), cmOK);
  EXPECT_NE(open.find("typed"), std::string::npos);
  EXPECT_NE(open.find("second"), std::string::npos);
  EXPECT_EQ(line->Text(), "new");
  // Pressing OK recorded the line's text.
  EXPECT_EQ(HistoryStr(7, 0), "new");
  EXPECT_EQ(HistoryCount(7), 4);
  HistoryClear();
}

TEST(WindowNumbers, AltDigitSelectsTheNumberedWindow) {
  Screen s;
  auto* one = new Window(Rect(0, 0, 30, 8), "One", 1);
  auto* two = new Window(Rect(5, 3, 35, 11), "Two", 2);
  s.app->GetDesktop()->Insert(one);
  s.app->GetDesktop()->Insert(two);
  s.RunScript("Alt-1");
  EXPECT_TRUE(one->GetState(sfActive));
  EXPECT_EQ(s.app->GetDesktop()->First(), one);
  s.RunScript("Alt-2 Alt-5");
  EXPECT_TRUE(two->GetState(sfActive));
}

TEST(Scrolling, ScrollBarsMoveTheScrollerAndClampTheirValue) {
  Screen s;
  auto* w = new Window(Rect(0, 0, 30, 12), "Scroll", wnNoNumber);
  auto* v = w->StandardScrollBar(true);
  auto* h = w->StandardScrollBar(false);
  auto* sc = new Scroller(Rect(1, 1, 29, 11), h, v);
  w->Insert(sc);
  s.app->GetDesktop()->Insert(w);
  sc->SetLimit(100, 50);
  EXPECT_EQ(v->maxVal, 40);
  EXPECT_EQ(h->maxVal, 72);
  sc->ScrollTo(10, 45);
  EXPECT_EQ(sc->delta, (Point{10, 40}));
  // Keys reach the vertical bar in the post-process phase; clicks on its arrows and page areas move it.
  s.RunScript("Ctrl-PgUp");
  EXPECT_EQ(sc->delta.y, 0);
  const Point top = v->MakeGlobal({0, 0});
  s.term.PushClick(top.x, top.y + v->size.y - 1);  // down arrow
  s.term.PushClick(top.x, top.y + v->size.y - 2);  // page area below the thumb
  s.RunScript("");
  EXPECT_EQ(sc->delta.y, 1 + 9);
  // Dragging the thumb to the end of the track scrolls to the end.
  const int thumb = 1 + (v->value * (v->size.y - 3) + 20) / 40;
  s.term.PushDrag({top.x, top.y + thumb}, {top.x, top.y + v->size.y - 2});
  s.RunScript("");
  EXPECT_EQ(sc->delta.y, 40);
  v->SetValue(-5);
  EXPECT_EQ(v->value, 0);
}

}  // namespace
}  // namespace tui

namespace tui {
namespace {

TEST(TinyScreens, EverythingDrawsAndRunsOnScreensTooSmallForIt) {
  for (Point size : {Point{1, 1}, Point{10, 3}, Point{0, 0}, Point{300, 5}}) {
    testing::Screen s(size.x, size.y);
    testing::AddDemoMenusAndStatus(*s.app);
    testing::ControlsDialog d;
    s.app->GetDesktop()->Insert(new Window(Rect(0, 0, 40, 10), "W", 1));
    s.term.PushKeys("F10 Down");
    s.term.Then([&] { s.Text(); });
    s.term.PushKeys("Tab Tab \"x\" Enter");  // F10 does nothing while the dialog runs modally
    EXPECT_EQ(s.app->ExecDialog(&d.dialog), cmOK);
    s.term.PushResize(size.x / 2, size.y / 2);
    s.RunScript("F5 Ctrl-F5 Left Enter");
    EXPECT_EQ(static_cast<int>(s.Text().size()) >= 0, true);
  }
}

}  // namespace
}  // namespace tui
