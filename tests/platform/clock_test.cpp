// The DOS clock helpers as pure functions: day numbers, ClockSeconds, DateText,
// TimeText, packed time stamps; and the time stamp and program directory of real
// files.
#include "platform/dos_clock.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <cstdlib>

#include "platform/file_info.h"
#include "platform/process_env.h"
#include "platform/temp_tree.h"

namespace mero {
namespace {

// Checks the clock helpers against tables of fixed dates with known results, so the outcome does
// not depend on when the tests run. The file test then sends a local time through the file system
// and compares it with the packing checked before it. The last test sets an environment variable
// and removes it again.
TEST(DosClock, DayNumbersCountFrom1900ByGregorianRules) {
  struct Case {
    int y, m, d;
    std::int32_t day;
  } cases[] = {
      {1900, 1, 1, 0},     {1900, 3, 1, 59},     {1904, 1, 1, 1460},   {2000, 1, 1, 36524},
      {2000, 3, 1, 36584}, {2024, 6, 15, 45456}, {2078, 12, 31, 65378},
  };
  for (const Case& c : cases) EXPECT_EQ(DayNumber(c.y, c.m, c.d), c.day) << c.y << "-" << c.m << "-" << c.d;
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
  // 400 divides 4000, yet it is expected to be a common year, unlike 2000: the helper goes beyond
  // the usual rule.
  EXPECT_FALSE(IsLeapYear(4000));
}

// Times before 1904 wrap downwards, so one second before the epoch gives 4294967295. The end of
// 2078 lies 63918 days and 86399 seconds after it: 5522601599, less 4294967296, is 1227634303.
TEST(DosClock, ClockSecondsCountsFrom1904Modulo2To32) {
  struct Case {
    DosDateTime t;
    std::uint32_t seconds;
  } cases[] = {
      {{1904, 1, 1, 0, 0, 0}, 0u},
      {{1904, 1, 2, 0, 0, 1}, 86401u},
      {{1903, 12, 31, 23, 59, 59}, 4294967295u},
      {{2024, 6, 15, 12, 34, 56}, 3801299696u},
      {{2040, 2, 6, 6, 28, 15}, 4294967295u},
      {{2040, 2, 6, 6, 28, 16}, 0u},
      {{2078, 12, 31, 23, 59, 59}, 1227634303u},
  };
  for (const Case& c : cases) EXPECT_EQ(ClockSecondsOf(c.t), c.seconds) << c.t.year;
}

TEST(DosClock, DateAndTimeTextsHaveTwoDigitFields) {
  struct Case {
    DosDateTime t;
    const char* date;
    const char* time;
  } cases[] = {
      {{2024, 6, 5, 9, 5, 0}, "06/05/24", "09:05"},
      {{2000, 12, 31, 23, 59, 59}, "12/31/00", "23:59"},
      {{1999, 1, 1, 0, 0, 0}, "01/01/99", "00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateTextOf(c.t), c.date);
    EXPECT_EQ(TimeTextOf(c.t), c.time);
  }
}

// The high half is (year - 1980) * 512 + month * 32 + day: 44 * 512 + 6 * 32 + 15 = 22735. The low
// half is hour * 2048 + minute * 32 + second / 2, so seconds 56 and 57 both give 25692.
TEST(DosClock, PacksDateHighTimeLowWithTwoSecondGrain) {
  struct Case {
    DosDateTime t;
    std::int32_t packed;
  } cases[] = {
      {{2024, 6, 15, 12, 34, 56}, (22735 << 16) | 25692},
      {{2024, 6, 15, 12, 34, 57}, (22735 << 16) | 25692},
      {{1980, 1, 1, 0, 0, 0}, 33 << 16},
      {{1970, 5, 5, 5, 5, 5}, 33 << 16},  // before 1980: the earliest DOS time
      {{2107, 12, 31, 0, 0, 0}, static_cast<std::int32_t>(0xFF9F0000u)},
  };
  for (const Case& c : cases) EXPECT_EQ(PackDosDateTime(c.t), c.packed) << c.t.year;
  // From 2044 on the year offset reaches 64 and sets the sign bit, so such a stamp compares below
  // those of earlier years.
  EXPECT_LT(PackDosDateTime({2107, 12, 31, 0, 0, 0}), 0);  // signed 32-bit
  // Later dates compare greater, as the compiler's time test needs.
  EXPECT_LT(PackDosDateTime({2024, 6, 15, 12, 0, 0}), PackDosDateTime({2024, 6, 15, 12, 0, 2}));
  EXPECT_LT(PackDosDateTime({2024, 6, 15, 23, 59, 58}), PackDosDateTime({2024, 6, 16, 0, 0, 0}));
}

TEST(DosClock, FileTimeStampIsTheLocalModificationTime) {
  testing::TempTree tree;
  tree.File("Stamp.TXT", "x");
  struct tm local {};
  local.tm_year = 2021 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 14;
  local.tm_hour = 15;
  local.tm_min = 9;
  local.tm_sec = 27;
  // -1 lets mktime work out whether summer time applies, so the hour set here is the local hour.
  local.tm_isdst = -1;
  const std::time_t t = mktime(&local);
  struct utimbuf times {t, t};
  ASSERT_EQ(utime(tree.Path("Stamp.TXT").c_str(), &times), 0);
  EXPECT_EQ(PathDosTime(tree.Path("STAMP.TXT")), PackDosDateTime({2021, 3, 14, 15, 9, 26}));
}

TEST(ProcessEnv, ProgramDirectoryAndEnvironment) {
  const std::string dir = ProgramDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(PathIsFile(dir + "test_platform"));
  setenv("MERO_TEST_VARIABLE", "C:\\NET", 1);
  EXPECT_EQ(EnvironmentValue("MERO_TEST_VARIABLE"), "C:\\NET");
  EXPECT_TRUE(HasEnvironment("MERO_TEST_VARIABLE"));
  unsetenv("MERO_TEST_VARIABLE");
  EXPECT_EQ(EnvironmentValue("MERO_TEST_VARIABLE"), "");
  EXPECT_FALSE(HasEnvironment("MERO_TEST_VARIABLE"));
}

}  // namespace
}  // namespace mero
