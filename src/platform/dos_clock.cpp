// The DOS clock on POSIX: local broken-down time, packed time stamps, the date,
// time and seconds texts of the Overview, sleeping and elapsed time.
#include "platform/dos_clock.h"

#include <time.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace mero {
namespace {

// Leap years in 1..n (n >= 0) by the rules of IsLeapYear.
std::int64_t LeapsUpTo(std::int64_t n) { return n / 4 - n / 100 + n / 400 - n / 4000; }

// Days before each month in a common year, indexed by month - 1; DayNumber adds the leap day
// itself from March on.
constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

}  // namespace

bool IsLeapYear(int year) {
  // Tested first because a multiple of 4000 is also one of 400 and would pass below as a leap
  // year. LeapsUpTo takes out the same years with n / 4000, so the two rules must change together.
  if (year % 4000 == 0) return false;
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

std::int32_t DayNumber(int year, int month, int day) {
  // The clamp keeps the table index in 0..11. The day is not clamped: day 0 gives the last day of
  // the month before.
  if (month < 1) month = 1;
  if (month > 12) month = 12;
  const std::int64_t y = year;
  // For 1 March 1904 this is 4 * 365 = 1460 plus no leap days before 1904 (460 - 460); then come
  // 59 for the month and 1 for the leap day, giving 1520.
  std::int64_t days = (y - 1900) * 365 + (LeapsUpTo(y - 1) - LeapsUpTo(1899));
  days += kDaysBefore[month - 1];
  if (month > 2 && IsLeapYear(year)) ++days;
  days += day - 1;
  return static_cast<std::int32_t>(days);
}

DosDateTime LocalDateTime(std::time_t t) {
  struct tm tm {};
  DosDateTime out;
  // A time that cannot be converted comes back as the default, 1 January 1980 00:00:00.
  if (localtime_r(&t, &tm) == nullptr) return out;
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  // tm_sec may be 60 in a leap second, which is outside the 0..59 the struct promises.
  out.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
  return out;
}

DosDateTime LocalNow() { return LocalDateTime(std::time(nullptr)); }

std::int32_t PackDosDateTime(const DosDateTime& t) {
  DosDateTime c = t;
  // The year field has 7 bits, so it spans 1980 to 1980 + 127 = 2107. Dates outside it become the
  // nearest stamp that can be packed; its seconds end at 58 because they are stored halved.
  if (c.year < 1980) c = DosDateTime{};
  if (c.year > 2107) c = DosDateTime{2107, 12, 31, 23, 59, 58};
  const std::uint32_t date = static_cast<std::uint32_t>(((c.year - 1980) << 9) | (c.month << 5) | c.day);
  const std::uint32_t time = static_cast<std::uint32_t>((c.hour << 11) | (c.minute << 5) | (c.second / 2));
  // From 2044 on (64 << 9 sets the top bit of the date) the result is negative, so stamps compared
  // as signed values no longer sort by time.
  return static_cast<std::int32_t>((date << 16) | time);
}

std::string DateTextOf(const DosDateTime& t) {
  const int yy = ((t.year % 100) + 100) % 100;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", t.month % 100, t.day % 100, yy);
  return buf;
}

std::string TimeTextOf(const DosDateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour % 100, t.minute % 100);
  return buf;
}

std::uint32_t ClockSecondsOf(const DosDateTime& t) {
  const std::int64_t days = std::int64_t{DayNumber(t.year, t.month, t.day)} - DayNumber(1904, 1, 1);
  const std::int64_t secs = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  return static_cast<std::uint32_t>(secs);
}

std::string DateText() { return DateTextOf(LocalNow()); }
std::string TimeText() { return TimeTextOf(LocalNow()); }
std::uint32_t ClockSeconds() { return ClockSecondsOf(LocalNow()); }

void SleepMilliseconds(int ms) {
  if (ms <= 0) return;
  // 1500 ms becomes 1 s and 500000000 ns; tv_nsec has to stay below one second. After a signal the
  // loop sleeps just the time left, not the whole span again.
  struct timespec want {ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  struct timespec left {};
  while (nanosleep(&want, &left) != 0 && errno == EINTR) want = left;
}

std::int64_t MonotonicMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace mero
