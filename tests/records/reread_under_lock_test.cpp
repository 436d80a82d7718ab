// The end-of-run rewrites read the class files again only once their lock is
// held, so a rewrite by another workstation that held the lock is kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include "services/io_errors.h"
#include "platform/dos_clock.h"
#include "platform/lock_file.h"
#include "records/child_process.h"
#include "records/perf_store.h"
#include "records/run_fixture.h"
#include "records/task_store.h"

namespace mero {
namespace {

using test::CrLf;

// Plays two workstations that save class files at the same time, one of them a child process that
// holds the lock. The parent loads the old file, waits until the child has the lock, then saves
// while the child is still rewriting the file. The result must be the child's figures plus the
// parent's one run, which needs a second read under the lock.
class RereadUnderLock : public test::RunFixture {};

TEST_F(RereadUnderLock, RewriteByTheLockHolderIsKept) {
  OpenExercise("DEMO", ":CONCEPTS\r\nFacts\r\n:FACTS.Groups\r\nQ1\r\n");
  struct Case {
    const char* lockName;
    const char* file;
    std::string before;
    std::string byOther;
    std::string expected;  // after this run, without the date line of .PET
  };
  const Case cases[] = {
      {"TASK.SEM", "DEMO.TSK", CrLf({"MERO Performance info", "1", ":FACTS", "1", "1", "1"}),
       CrLf({"MERO Performance info", "1", ":FACTS", "1", "1", "5"}),
       CrLf({"MERO Performance info", "1", ":FACTS", "1", "1", "6"})},
      {"PERF.SEM", "DEMO.PET",
       CrLf({"MERO Performance info", "DEMO", "1.0", "1", "01/01/95", "1", ":Q1", "1", "Y", "1", "1"}),
       CrLf({"MERO Performance info", "DEMO", "1.0", "5", "01/01/95", "1", ":Q1", "1", "Y", "5", "1"}),
       CrLf({"MERO Performance info", "DEMO", "1.0", "6", "01/01/95", "1", ":Q1", "1", "Y", "6", "1"})},
  };
  // The fixture makes the retry pauses empty; here the save has to wait in real time while the
  // child keeps the lock.
  SetRetryPause({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    test::WriteFile(site.File(c.file), c.before);
    TPerfRecord record;
    ASSERT_TRUE(LoadPerformance(record, site.Dir(), "DEMO", "1.0", true));
    RecordAnswer(record, ":Q1", "Y", 1);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // Another workstation holds the lock and rewrites the file meanwhile.
    const auto other = test::StartChildren(1, [&](int) {
      TLockFile lock;
      if (lock.Acquire(site.File(c.lockName)) != 0) return 1;
      ::write(ready[1], "x", 1);
      // The lock is held long enough for the parent to start its save before the new content is
      // written.
      SleepMilliseconds(400);
      test::WriteFile(site.File(c.file), c.byOther);
      lock.Release();
      return 0;
    });
    char byte;
    // The read blocks until the child's byte arrives, so the save cannot start before the lock is
    // taken.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    int rc = 0;
    if (std::string(c.lockName) == "TASK.SEM") {
      TTaskList tasks;
      rc = SaveTasks(tasks, record, site.Dir(), site.File("DEMO"));
    } else {
      rc = SavePerformance(record, site.Dir(), "DEMO", "1.0");
    }
    EXPECT_EQ(test::WaitChildren(other), std::vector<int>{0});
    EXPECT_EQ(rc, 0);
    std::string written = test::ReadFile(site.File(c.file));
    if (std::string(c.file) == "DEMO.PET") {
      // The save stamps the current date; it is set back to the fixed one so the whole text can be
      // compared.
      written.replace(written.find(DateText()), 8, "01/01/95");
    }
    // The other workstation left 5 and this run makes it 6; a save built on the first read would
    // give 2.
    EXPECT_EQ(written, c.expected);
    ::close(ready[0]);
    ::close(ready[1]);
  }
}

}  // namespace
}  // namespace mero
