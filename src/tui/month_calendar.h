// Month arithmetic of the proleptic Gregorian calendar for the calendar
// window: month lengths, leap years, weekdays and stepping by months.
#pragma once

namespace tui {

struct YearMonth {
  int year = 2000;  // 1 to 9999
  int month = 1;    // 1 to 12
  friend bool operator==(const YearMonth&, const YearMonth&) = default;
};

inline constexpr int kFirstCalendarYear = 1;
inline constexpr int kLastCalendarYear = 9999;

bool IsGregorianLeapYear(int year);
int DaysInMonth(YearMonth m);
// The weekday of the first day of the month: 0 Sunday to 6 Saturday.
int FirstWeekday(YearMonth m);
// The month months later (earlier when negative), kept within years 1 to 9999.
YearMonth AddMonths(YearMonth m, int months);
// "March".
const char* MonthName(int month);

}  // namespace tui
