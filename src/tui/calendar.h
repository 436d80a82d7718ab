// The calendar window: one month at a time, opening on today's month with
// today marked; PgUp and PgDn (or Left and Right, or the arrows of the top row)
// step a month, Up and Down a year, Home goes back to today's month.
#pragma once

#include "tui/month_calendar.h"
#include "tui/window.h"

namespace tui {

struct CalendarDate {
  int year = 2000, month = 1, day = 1;
};

// Today by the system clock.
CalendarDate Today();

class CalendarView : public View {
 public:
  CalendarView(const Rect& bounds, CalendarDate today);
  void Draw() override;
  void HandleEvent(Event& e) override;
  std::string_view GetPalette() const override { return "\x06\x07"; }  // normal text, current day
  void Step(int months);
  YearMonth shown;
  CalendarDate today;
};

class Calendar : public Window {
 public:
  explicit Calendar(CalendarDate today = Today());
  CalendarView* view = nullptr;
};

}  // namespace tui
