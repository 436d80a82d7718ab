// Several student accounts of one group share a data directory (group-
// writable, set-group-id, as a lab sets it up): runs by real different user
// ids, taking turns, all land in every file, whatever their umask; the class
// statistics files stay read-only, the appended files writable by the group.
#include <grp.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <sstream>

#include "exercise/label_store.h"
#include "platform/dos_clock.h"
#include "platform/dos_result.h"
#include "platform/lock_file.h"
#include "records/child_process.h"
#include "records/record_dump.h"
#include "records/record_keeper.h"
#include "records/run_fixture.h"
#include "services/io_errors.h"

namespace mero {
namespace {

constexpr gid_t kClassGroup = 60000;
constexpr uid_t kStudents[] = {60001, 60002};

class GroupSharing : public test::RunFixture {
 protected:
  // One run as this account: 0 when every record was kept without a warning.
  int RunAs(uid_t uid, mode_t mask) {
    const auto codes = test::RunChildren(1, [&](int) {
      const gid_t groups[] = {kClassGroup};
      if (::setgroups(1, groups) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) return 9;
      ::umask(mask);
      DoneLabelStore();
      InitLabelStore();
      if (!FindAndOpenExerciseFile(site.File("DEMO.TXT"))) return 2;
      bridge->transcript.clear();
      TRunRecordKeeper keeper;
      if (!keeper.LoadPerformance("DEMO", "1.0", true)) return 3;
      keeper.RecordFirstTry(":Q1", "Y", 1);
      keeper.SetStudentNames("\"S" + std::to_string(uid) + "\"");
      test::EndRecordedRun(keeper);
      return bridge->transcript.find("[box]") == std::string::npos ? 0 : 4;
    });
    return codes.front();
  }

  mode_t ModeOf(const std::string& name) {
    struct stat st {};
    ::stat(site.File(name).c_str(), &st);
    return st.st_mode & 07777;
  }
};

TEST_F(GroupSharing, RunsOfDifferentAccountsLoseNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as other user ids";
  for (const mode_t mask : {mode_t{002}, mode_t{022}}) {
    SCOPED_TRACE("umask " + std::to_string(mask));
    for (const char* name : {"DEMO.PET", "DEMO.TSK", "MERO91.DAT", "STUDENT.DAT"}) {
      std::filesystem::remove(site.File(name));
    }
    OpenExercise("DEMO", ":CONCEPTS\r\nFacts\r\n:FACTS.Groups\r\nQ1\r\n");
    ASSERT_EQ(::chown(site.Dir().c_str(), 0, kClassGroup), 0);
    ASSERT_EQ(::chmod(site.Dir().c_str(), 02775), 0);
    // A log left read-only by an earlier run of the first student's.
    test::WriteFile(site.File("MERO91.DAT"), "OLD,LINE\r\n");
    ASSERT_EQ(::chown(site.File("MERO91.DAT").c_str(), kStudents[0], kClassGroup), 0);
    ASSERT_EQ(::chmod(site.File("MERO91.DAT").c_str(), 0444), 0);
    constexpr int kTurns = 4;
    for (int turn = 0; turn < kTurns; ++turn) {
      EXPECT_EQ(RunAs(kStudents[turn % 2], mask), 0) << "turn " << turn;
    }
    const std::string pet = test::ReadFile(site.File("DEMO.PET"));
    EXPECT_NE(pet.find("DEMO\r\n1.0\r\n4\r\n"), std::string::npos) << pet;
    EXPECT_NE(pet.find(":Q1\r\n1\r\nY\r\n4\r\n"), std::string::npos) << pet;
    EXPECT_EQ(test::ReadFile(site.File("DEMO.TSK")),
              test::CrLf({"MERO Performance info", "1", ":FACTS", "1", "1", "4"}));
    std::istringstream usage(test::ReadFile(site.File("MERO91.DAT")));
    int lines = 0;
    for (std::string line; std::getline(usage, line);) ++lines;
    EXPECT_EQ(lines, kTurns + 1);
    std::ostringstream out, errors;
    ASSERT_EQ(PrintRecordFile(site.File("STUDENT.DAT"), out, errors), 0);
    EXPECT_NE(out.str().find("\"S60001\"\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"S60002\"\n"), std::string::npos) << out.str();
    // The read-only protection where it locks nobody out; group read and write
    // where the group appends.
    EXPECT_EQ(ModeOf("DEMO.PET") & 0222, 0u);
    EXPECT_EQ(ModeOf("DEMO.TSK") & 0222, 0u);
    EXPECT_EQ(ModeOf("DEMO.PET") & 0040, 0040u);
    EXPECT_EQ(ModeOf("MERO91.DAT") & 0060, 0060u);
    EXPECT_EQ(ModeOf("STUDENT.DAT") & 0060, 0060u);
  }
}

// A lock file of another account that this one may read but not open for
// writing: a
// live one (its run holds it) is waited for and never removed; once its run is
// gone it is removed and the statistics are saved.
TEST_F(GroupSharing, AnotherAccountsUnwritableLockFileIsWaitedForUntilItsRunIsGone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as other user ids";
  OpenExercise("DEMO", ":CONCEPTS\r\nFacts\r\n:FACTS.Groups\r\nQ1\r\n");
  ASSERT_EQ(::chown(site.Dir().c_str(), 0, kClassGroup), 0);
  ASSERT_EQ(::chmod(site.Dir().c_str(), 02775), 0);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const auto holder = test::StartChildren(1, [&](int) {
    const gid_t groups[] = {kClassGroup};
    if (::setgroups(1, groups) != 0 || ::setgid(kStudents[0]) != 0 || ::setuid(kStudents[0]) != 0) return 9;
    TLockFile lock;
    if (lock.Acquire(site.File("PERF.SEM")) != 0) return 1;
    // As an older run made it, under umask 022: the group may read it only.
    ::fchmod(::open(site.File("PERF.SEM").c_str(), O_RDONLY), 0644);
    (void)!::write(ready[1], "h", 1);
    ::pause();
    return 0;
  });
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(RunAs(kStudents[1], 022), 4) << "told that the statistics could not be saved";
  EXPECT_TRUE(std::filesystem::exists(site.File("PERF.SEM"))) << "a live lock is never removed";
  ::kill(holder.front(), SIGKILL);
  test::WaitChildren(holder);
  EXPECT_EQ(RunAs(kStudents[1], 022), 0);
  EXPECT_NE(test::ReadFile(site.File("DEMO.PET")).find(":Q1\r\n1\r\nY\r\n1\r\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(site.File("PERF.SEM")));
}

// A data directory this account may no longer write when the run ends (made
// read-only meanwhile): the lock files cannot be made, which is said as such
// at once, not waited for and told as a busy file.
TEST_F(GroupSharing, ADirectoryMadeReadOnlyDuringTheRunIsToldAsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as other user ids";
  OpenExercise("DEMO", ":CONCEPTS\r\nFacts\r\n:FACTS.Groups\r\nQ1\r\n");
  ASSERT_EQ(::chown(site.Dir().c_str(), kStudents[0], kClassGroup), 0);
  ASSERT_EQ(::chmod(site.Dir().c_str(), 02775), 0);
  int busyWaits = 0;
  SetRetryPause([&](int) { ++busyWaits; });
  const auto codes = test::RunChildren(1, [&](int) {
    const gid_t groups[] = {kClassGroup};
    if (::setgroups(1, groups) != 0 || ::setgid(kStudents[0]) != 0 || ::setuid(kStudents[0]) != 0) return 9;
    DoneLabelStore();
    InitLabelStore();
    if (!FindAndOpenExerciseFile(site.File("DEMO.TXT"))) return 2;
    bridge->transcript.clear();
    TRunRecordKeeper keeper;
    if (!keeper.LoadPerformance("DEMO", "1.0", true)) return 3;
    keeper.RecordFirstTry(":Q1", "Y", 1);
    if (::chmod(site.Dir().c_str(), 02555) != 0) return 5;
    test::EndRecordedRun(keeper);
    const std::string& told = bridge->transcript;
    if (told.find("PERF.SEM could not be taken (" + IOErrorText(kDosAccessDenied) + ")") == std::string::npos) return 6;
    if (told.find("TASK.SEM could not be taken (" + IOErrorText(kDosAccessDenied) + ")") == std::string::npos) return 7;
    return busyWaits == 0 ? 0 : 8;
  });
  ::chmod(site.Dir().c_str(), 02775);
  EXPECT_EQ(codes.front(), 0) << "6/7: not told as refused; 8: waited as for a busy file";
  EXPECT_FALSE(std::filesystem::exists(site.File("DEMO.PET")));
}

}  // namespace
}  // namespace mero
