// Drawing the month and stepping through months and years.
#include "tui/calendar.h"

#include <string>

#include "platform/dos_clock.h"

namespace tui {

namespace {

// Shows one month as a grid of days and moves it by months or years. HandleEvent turns keys and
// clicks on the two triangles into a number of months for Step, which changes shown and redraws.
// Draw works the grid out afresh from shown and uses today only for the highlight. The date in
// today is set at construction, and Home returns to its month.
constexpr int kWidth = 20;  // seven days of three columns, less the last blank
constexpr int kHeight = 8;  // month line, day names, six weeks
constexpr unsigned char kPrevious = 0x11;  // left-pointing triangle
constexpr unsigned char kNext = 0x10;

}  // namespace

CalendarDate Today() {
  const mero::DosDateTime now = mero::LocalNow();
  return {now.year, now.month, now.day};
}

CalendarView::CalendarView(const Rect& bounds, CalendarDate t) : View(bounds), shown{t.year, t.month}, today(t) {
  options |= ofSelectable;
}

void CalendarView::Step(int months) {
  const YearMonth next = AddMonths(shown, months);
  if (next == shown) return;
  shown = next;
  DrawView();
}

void CalendarView::Draw() {
  const std::uint8_t normal = GetColor(1);
  const std::uint8_t current = GetColor(2);
  DrawBuffer b;
  b.MoveChar(0, ' ', normal, size.x);
  const std::string title = std::string(MonthName(shown.month)) + " " + std::to_string(shown.year);
  // "May 2000" has 8 characters, so in 20 columns it starts at 6.
  b.MoveStr((size.x - static_cast<int>(title.size())) / 2, title, normal);
  b.PutChar(0, kPrevious);
  b.PutChar(size.x - 1, kNext);
  WriteLine(0, 0, size.x, 1, b);
  b.MoveChar(0, ' ', normal, size.x);
  b.MoveStr(0, "Su Mo Tu We Th Fr Sa", normal);
  WriteLine(0, 1, size.x, 1, b);
  const int first = FirstWeekday(shown);
  const int days = DaysInMonth(shown);
  // Year and month must both match, or the same day number would be highlighted in other months.
  const bool thisMonth = shown == YearMonth{today.year, today.month};
  for (int week = 0; week < 6; ++week) {
    b.MoveChar(0, ' ', normal, size.x);
    for (int wd = 0; wd < 7; ++wd) {
      // first is the column of day 1, counted from Sunday as 0. With first 3, column 2 of week 0
      // gives day 0 and is skipped, column 3 gives 1, and week 1 begins with day 5.
      const int day = week * 7 + wd - first + 1;
      if (day < 1 || day > days) continue;
      const std::string text = (day < 10 ? " " : "") + std::to_string(day);
      b.MoveStr(wd * 3, text, thisMonth && day == today.day ? current : normal);
    }
    WriteLine(0, 2 + week, size.x, 1, b);
  }
}

void CalendarView::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (e.what == evMouseDown) {
    const Point at = MakeLocal(e.mouse.where);
    // Clicks off the triangles stay uncleared.
    if (at.y != 0 || (at.x != 0 && at.x != size.x - 1)) return;
    Step(at.x == 0 ? -1 : 1);
    ClearEvent(e);
    return;
  }
  if (e.what != evKeyDown) return;
  switch (e.key.code) {
    case kbPgUp: case kbLeft: Step(-1); break;
    case kbPgDn: case kbRight: Step(1); break;
    case kbUp: Step(-12); break;
    case kbDown: Step(12); break;
    case kbHome:
      shown = {today.year, today.month};
      DrawView();
      break;
    default: return;
  }
  ClearEvent(e);
}

Calendar::Calendar(CalendarDate today) : Window(Rect(0, 0, kWidth + 2, kHeight + 2), "Calendar", wnNoNumber) {
  options |= ofCentered;
  flags = wfMove | wfClose;
  palette = WindowPalette::Cyan;
  growMode = 0;
  Rect r = GetExtent();
  // Takes off the one-cell border added to the window's size above, which leaves the view exactly
  // kWidth by kHeight.
  r.Grow(-1, -1);
  view = new CalendarView(r, today);
  Insert(view);
  view->Select();
}

}  // namespace tui
