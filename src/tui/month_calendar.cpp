// Gregorian month arithmetic.
#include "tui/month_calendar.h"

namespace tui {

// Works out month lengths, weekdays and month steps by plain arithmetic on a year and a month. The
// weekday count adds up month lengths, which in turn depend on the leap-year rule.
bool IsGregorianLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(YearMonth m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m.month == 2 && IsGregorianLeapYear(m.year)) return 29;
  // The month must be 1 to 12 here, as nothing checks the index.
  return kDays[m.month - 1];
}

int FirstWeekday(YearMonth m) {
  // Days from 1 January of year 1 (a Monday) to the first of the month.
  const long y = m.year - 1;
  // For March 2000, y is 1999 and this gives 730119; January and February add 60, and 730180 % 7
  // is 3, a Wednesday.
  long days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int month = 1; month < m.month; ++month) days += DaysInMonth({m.year, month});
  return static_cast<int>((days + 1) % 7);
}

YearMonth AddMonths(YearMonth m, int months) {
  // Months are counted from January of year 0, so January 2000 less one month is 23999, which
  // splits into 1999 and 12.
  const long index = static_cast<long>(m.year) * 12 + (m.month - 1) + months;
  const long first = static_cast<long>(kFirstCalendarYear) * 12;
  const long last = static_cast<long>(kLastCalendarYear) * 12 + 11;
  const long clamped = index < first ? first : (index > last ? last : index);
  return {static_cast<int>(clamped / 12), static_cast<int>(clamped % 12) + 1};
}

const char* MonthName(int month) {
  static constexpr const char* kNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

}  // namespace tui
