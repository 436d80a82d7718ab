// The usage log: read-only between runs, and many processes appending at once
// (as an ordinary user, so the read-only attribute really refuses writes).
#include "records/usage_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "services/io_errors.h"
#include "platform/file_info.h"
#include "records/child_process.h"
#include "records/record_switches.h"
#include "records/temp_dir.h"

namespace mero {
namespace {

TEST(UsageLog, ConcurrentAppendsKeepEveryLineWhole) {
  test::TempDir dir;
  // One account's own directory (a directory its group may write keeps the log
  // writable for the group: see the shared-directory tests).
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir.Dir().c_str(), 65534, 65534), 0);
  }
  constexpr int kProcesses = 6;
  constexpr int kLinesEach = 15;
  const auto codes = test::RunChildren(kProcesses, [&](int i) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
    SetRecordSwitches(true, true);
    for (int n = 0; n < kLinesEach; ++n) {
      const TRunRecord run{"LOG", "1", "01/01/95", i, n, kLinesEach};
      if (WriteUsageLog("S", run, dir.Dir(), "") != 0) return 1;
    }
    return 0;
  });
  EXPECT_EQ(codes, std::vector<int>(kProcesses, 0));
  std::istringstream in(test::ReadFile(dir.File("MERO91.DAT")));
  int lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    EXPECT_EQ(line.substr(0, 17), "S,LOG,1,01/01/95,") << line;
    EXPECT_TRUE(line.ends_with(",15,\r")) << line;
  }
  EXPECT_EQ(lines, kProcesses * kLinesEach);
  EXPECT_TRUE(PathIsReadOnly(dir.File("MERO91.DAT")));
}

TEST(UsageLog, SwitchedOffTouchesNothing) {
  test::TempDir dir;
  SetRecordSwitches(false, true);
  EXPECT_EQ(WriteUsageLog("S", TRunRecord{}, dir.Dir(), ""), 0);
  EXPECT_FALSE(PathExists(dir.File("MERO91.DAT")));
  ResetRecordSwitches();
}

}  // namespace
}  // namespace mero
