// The real program on a failing disk: a read error in the middle of a class
// statistics file, a full disk, a file-size limit, and errors writing or
// locking the student file and the usage log. The files keep what they held,
// no temporary file or lock file is left behind, the run ends normally and
// the student is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "build_config.h"
#include "records/mero_process.h"
#include "records/temp_dir.h"

namespace mero {
namespace {

// A .PET of many labels, so that reading it takes more than one read.
std::string LargePerformanceFile() {
  std::string text = "MERO Performance info\r\nRUNS\r\n2.0\r\n7\r\n01/01/95\r\n700\r\n";
  for (int i = 0; i < 700; ++i) text += ":L" + std::to_string(1000 + i) + "\r\n1\r\nY\r\n7\r\n1\r\n";
  return text;
}

// A .TSK whose one task has a histogram long enough for several reads.
std::string LargeTaskFile() {
  std::string text = "MERO Performance info\r\n1\r\n:WATER\r\n1500\r\n";
  for (int i = 0; i < 1500; ++i) text += std::to_string(i) + "\r\n1\r\n";
  return text;
}

const std::string kStudentFileHead =
    std::string("MERO Student File (The remaining data in this file is not user readable)") +
    std::string("\r\x1a\0\x04", 4) + "\x5b";

std::vector<std::string> Leftovers(const test::MeroSite& site) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(site.dir.File("DATA"))) {
    const std::string name = e.path().filename().string();
    if (name.ends_with(".tmp") || name.ends_with(".SEM") || name.ends_with(".$$$")) names.push_back(name);
  }
  return names;
}

struct Case {
  const char* what;
  bool students;
  std::vector<std::pair<std::string, std::string>> before;  // data files and their bytes
  std::string faults;
  rlim_t sizeLimit;
  std::vector<std::string> told;  // pieces of what the student is told
};

TEST(FailingDisk, OldDataStayAndTheStudentIsTold) {
  if (!std::filesystem::exists(MERO_BINARY)) GTEST_SKIP() << "the program is not built";
  const std::string pet = LargePerformanceFile();
  const std::string tsk = LargeTaskFile();
  const std::string log = "SITE9,RUNS,2.0,01/01/95,3,1,1,\r\n";
  const Case cases[] = {
      {"read error in the middle of .PET", false, {{"RUNS.PET", pet}}, "read:RUNS.PET:2+:EIO",
       RLIM_INFINITY, {"class statistics were not saved", "RUNS.PET could not be read whole"}},
      {"read error in the middle of .TSK", false, {{"RUNS.TSK", tsk}}, "read:RUNS.TSK:2+:EIO",
       RLIM_INFINITY, {"task statistics were not saved", "RUNS.TSK could not be read whole"}},
      {"full disk writing .PET", false, {{"RUNS.PET", pet}}, "write:.RUNS.PET.*:1+:ENOSPC",
       RLIM_INFINITY, {"RUNS.PET could not be written (Error 101-Disk is full)"}},
      {"failed sync of .TSK", false, {{"RUNS.TSK", tsk}}, "fsync:.RUNS.TSK.*:1+:EIO", RLIM_INFINITY,
       {"RUNS.TSK could not be written (Error 101-Disk is full)"}},
      {"file-size limit", false, {{"RUNS.PET", pet}}, "", 12000,
       {"RUNS.PET could not be written (Error 101-Disk is full)"}},
      {"write error in the student line", true, {{"STUDENT.DAT", kStudentFileHead}},
       "write:STUDENT.DAT:1+:EIO", RLIM_INFINITY, {"could not write your line in the student file"}},
      {"lock error on the student file", true, {{"STUDENT.DAT", kStudentFileHead}},
       "lock:STUDENT.DAT:1+:EIO", RLIM_INFINITY, {"could not write your line in the student file"}},
      {"write error in the usage log", false, {{"MERO91.DAT", log}}, "write:MERO91.DAT:1+:EIO",
       RLIM_INFINITY, {"could not write to the usage log"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.students && !MERO_STUDENT_FILE) continue;
    test::MeroSite site(c.students);
    ASSERT_TRUE(site.compiled);
    for (const auto& [name, bytes] : c.before) test::WriteFile(site.Data(name), bytes);
    const test::MeroResult result = site.Run(c.faults, c.sizeLimit);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    for (const auto& [name, bytes] : c.before) {
      EXPECT_TRUE(test::ReadFile(site.Data(name)) == bytes) << name << " was changed";
    }
    for (const std::string& piece : c.told) {
      EXPECT_NE(result.out.find(piece), std::string::npos) << piece << "\n" << result.out;
    }
    EXPECT_EQ(Leftovers(site), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace mero
