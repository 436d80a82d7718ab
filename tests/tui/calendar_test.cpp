// The calendar: month lengths, leap years and weekdays, stepping across year
// ends, the window on the screen with today marked, and its keys and arrows.
#include <gtest/gtest.h>

#include "screen_fixture.h"
#include "tui/calendar.h"

namespace tui {
namespace {

using testing::ExpectGolden;
using testing::Screen;

// The rows pin the century rule: 1900 and 2100 are not divisible by 400 and get 28 days in
// February, while 2000 gets 29. The same rule runs back to year 1, so October 1582 keeps all 31
// days, with no gap for the change from the Julian calendar.
TEST(MonthCalendar, LengthsLeapYearsAndFirstWeekdays) {
  const struct {
    YearMonth month;
    int days;
    int firstWeekday;  // 0 Sunday
  } cases[] = {
      {{2024, 1}, 31, 1},  {{2024, 2}, 29, 4},  {{2023, 2}, 28, 3},  {{2000, 2}, 29, 2},
      {{1900, 2}, 28, 4},  {{2100, 2}, 28, 1},  {{2024, 4}, 30, 1},  {{2024, 12}, 31, 0},
      {{1970, 1}, 31, 4},  {{1, 1}, 31, 1},     {{9999, 12}, 31, 3}, {{1582, 10}, 31, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DaysInMonth(c.month), c.days) << c.month.year << "-" << c.month.month;
    EXPECT_EQ(FirstWeekday(c.month), c.firstWeekday) << c.month.year << "-" << c.month.month;
  }
}

// A step past either end is cut short, not refused: 12 months from June 9999 gives December 9999.
// Inside the range, 14 months back from March 2024 is 12 to March 2023 and 2 more to January 2023.
TEST(MonthCalendar, SteppingByMonthsCrossesYearEndsAndStopsAtTheEnds) {
  const struct {
    YearMonth from;
    int months;
    YearMonth to;
  } cases[] = {
      {{2024, 12}, 1, {2025, 1}},  {{2025, 1}, -1, {2024, 12}}, {{2024, 2}, 12, {2025, 2}},
      {{2024, 3}, -14, {2023, 1}}, {{2024, 1}, -13, {2022, 12}}, {{2024, 6}, 0, {2024, 6}},
      {{1, 1}, -1, {1, 1}},        {{9999, 12}, 1, {9999, 12}},  {{9999, 6}, 12, {9999, 12}},
  };
  for (const auto& c : cases) {
    const YearMonth got = AddMonths(c.from, c.months);
    EXPECT_EQ(got, c.to) << c.from.year << "-" << c.from.month << " + " << c.months << " gave " << got.year << "-"
                         << got.month;
  }
}

TEST(Calendar, OpensOnTodaysMonthWithTodayMarked) {
  Screen s;
  // Today is handed in, so the golden screen does not depend on the clock.
  auto* c = new Calendar({2024, 2, 29});
  s.app->GetDesktop()->Insert(c);
  ExpectGolden("calendar", s.Text());
  // Today is drawn in the current day's colour, the other days in the normal one.
  const Point today = c->view->MakeGlobal({12, 6});  // Thursday of the fifth week
  // Days take three cells each, starting with Sunday, so x 12 is Thursday (4 * 3) and x 9 is
  // Wednesday the 28th. The month starts on weekday 4, which puts the 29th in slot 4 + 28 = 32,
  // the fifth week.
  const Point other = c->view->MakeGlobal({9, 6});
  EXPECT_EQ(s.term.At(today.x, today.y).ch, '2');
  EXPECT_EQ(s.term.At(today.x + 1, today.y).ch, '9');
  // Without this comparison, a view that drew every day in today's colour would pass.
  EXPECT_NE(s.term.At(today.x, today.y).attr, s.term.At(other.x, other.y).attr);
  EXPECT_EQ(s.term.At(today.x, today.y).attr, c->view->GetColor(2));
}

// Starting in December makes a single step forward cross the year end. Left and Right move by a
// month, Up and Down by a year, and Home returns to today's month.
TEST(Calendar, KeysAndTheTopRowArrowsStepMonthsAndYears) {
  const struct {
    const char* keys;
    YearMonth shown;
  } cases[] = {
      {"PgDn", {2025, 1}},          {"PgUp", {2024, 11}},      {"Right Right", {2025, 2}},
      {"Left", {2024, 11}},         {"Up", {2023, 12}},        {"Down", {2025, 12}},
      {"PgDn PgDn Home", {2024, 12}},
  };
  for (const auto& c : cases) {
    Screen s;
    auto* cal = new Calendar({2024, 12, 31});
    s.app->GetDesktop()->Insert(cal);
    s.RunScript(c.keys);
    EXPECT_EQ(cal->view->shown, c.shown) << c.keys;
  }
  Screen s;
  auto* cal = new Calendar({2024, 12, 31});
  s.app->GetDesktop()->Insert(cal);
  // The arrows sit in the first and last cells of the view's top row.
  const Point previous = cal->view->MakeGlobal({0, 0});
  const Point next = cal->view->MakeGlobal({cal->view->size.x - 1, 0});
  // The clicks wait in the queue until the empty script runs the loop: December goes to January,
  // February, then back to January 2025.
  s.term.PushClick(next.x, next.y);
  s.term.PushClick(next.x, next.y);
  s.term.PushClick(previous.x, previous.y);
  s.RunScript("");
  EXPECT_EQ(cal->view->shown, (YearMonth{2025, 1}));
  EXPECT_TRUE(s.Text().find("January 2025") != std::string::npos);
}

}  // namespace
}  // namespace tui
