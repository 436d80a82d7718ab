// The DOS clock: broken-down local date and time, the packed DOS time stamp,
// DateText/TimeText/ClockSeconds as pure functions of a date and time, a
// millisecond sleep and a monotonic millisecond clock.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace mero {

struct DosDateTime {
  int year = 1980;   // full year, e.g. 2024
  int month = 1;     // 1..12
  int day = 1;       // 1..31
  int hour = 0;      // 0..23
  int minute = 0;    // 0..59
  int second = 0;    // 0..59
};

DosDateTime LocalDateTime(std::time_t t);  // local time of a POSIX time
DosDateTime LocalNow();

// Days since 1 January 1900 (day 0), Gregorian rules; a year divisible by 4000
// is not a leap year.
std::int32_t DayNumber(int year, int month, int day);
bool IsLeapYear(int year);

// Packed DOS date (high 16 bits: (year-1980)<<9 | month<<5 | day) and time (low
// 16 bits: hour<<11 | minute<<5 | second/2) as one signed 32-bit value.
std::int32_t PackDosDateTime(const DosDateTime& t);

std::string DateTextOf(const DosDateTime& t);  // MM/DD/YY
std::string TimeTextOf(const DosDateTime& t);  // HH:MM
// Seconds since 1 January 1904 00:00 by day numbers, modulo 2^32.
std::uint32_t ClockSecondsOf(const DosDateTime& t);

std::string DateText();       // today
std::string TimeText();       // now
std::uint32_t ClockSeconds(); // now

void SleepMilliseconds(int ms);
std::int64_t MonotonicMilliseconds();  // steady clock, for elapsed time only

}  // namespace mero
