// Performance files on disk: the .PET written after one and two runs, the
// baseline, the encrypted form, read-only handling, an unwritable data
// directory and a failed write that leaves the old file as it was.
#include "records/perf_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "services/io_errors.h"
#include "platform/file_info.h"
#include "platform/lock_file.h"
#include "records/child_process.h"
#include "records/perf_file.h"
#include "records/record_file.h"
#include "records/temp_dir.h"

namespace mero {
namespace {

using test::CrLf;

// Line 5 of a performance file is the date of the rewrite.
std::string WithoutDate(std::string text) {
  std::size_t at = 0;
  for (int line = 1; line < 5 && at != std::string::npos; ++line) {
    at = text.find("\r\n", at);
    if (at != std::string::npos) at += 2;
  }
  const std::size_t end = text.find("\r\n", at);
  // A text without a complete fifth line comes back unchanged, so a comparison with the expected
  // text shows what was really written.
  if (at == std::string::npos || end == std::string::npos) return text;
  // Only the date is replaced; its line end stays, and line ends are still compared exactly.
  return text.replace(at, end - at, "DATE");
}

// Returns the stored bytes as they are. A file compared with the result of WithoutDate must itself
// have DATE as its fifth line.
std::string Fixture(const std::string& name) {
  return test::ReadFile(std::string(MERO_FIXTURES) + "/records/" + name);
}

// One whole run: load what is on disk, answer, save. The ASSERT macros need a void function and
// leave only this helper when they fail, not the test that called it.
void SaveOneRun(const std::string& dir, std::initializer_list<std::pair<const char*, const char*>> answers) {
  TPerfRecord record;
  ASSERT_TRUE(LoadPerformance(record, dir, "DEMO", "1.0", true));
  // Setting bit 0x20 makes the first letter lower case for the test, so "Y" and "y" both score 1
  // and "N" scores 0; the key itself is recorded as given.
  for (auto [label, key] : answers) RecordAnswer(record, label, key, (key[0] | 0x20) == 'y' ? 1 : 0);
  ASSERT_EQ(SavePerformance(record, dir, "DEMO", "1.0"), 0);
}

TEST(PerfStore, FirstAndSecondRunsGiveTheGoldenFiles) {
  test::TempDir dir;
  SaveOneRun(dir.Dir(), {{":Q1", "Y"}, {":Q2", "N"}});
  const std::string pet = dir.File("DEMO.PET");
  EXPECT_EQ(WithoutDate(test::ReadFile(pet)), Fixture("one_run.PET"));
  EXPECT_TRUE(PathIsReadOnly(pet));
  EXPECT_FALSE(PathExists(dir.File("PERF.SEM")));
  // The second run answers in another order, once with a lower-case key, and adds a new label. It
  // must also replace a file that the first run left read-only.
  SaveOneRun(dir.Dir(), {{":Q2", "Y"}, {":Q1", "y"}, {":Q3", "N"}});
  EXPECT_EQ(WithoutDate(test::ReadFile(pet)), Fixture("two_runs.PET"));
  EXPECT_TRUE(PathIsReadOnly(pet));
}

TEST(PerfStore, BaselineIsAddedAtSetUpButNotWritten) {
  test::TempDir dir;
  // A baseline has the layout of a performance file: here 5 runs, and the label ":Q0" with the key
  // A counted 5 times.
  test::WriteFile(dir.File("DEMO.PTB"),
                  CrLf({kPerfHeader, "DEMO", "1.0", "5", "01/01/95", "1", ":Q0", "1", "A", "5", "1"}));
  TPerfRecord record;
  ASSERT_TRUE(LoadPerformance(record, dir.Dir(), "DEMO", "1.0", true));
  ASSERT_NE(FindLabel(record, ":Q0"), nullptr);
  // The baseline's entry is in the record after loading, so its absence from the saved file is the
  // work of saving.
  EXPECT_EQ(FindLabel(record, ":Q0")->totals.Count(), 1u);
  ASSERT_EQ(SavePerformance(record, dir.Dir(), "DEMO", "1.0"), 0);
  // The run count is 1, not 5 + 1, and ":Q0" is written with no entries. If the baseline went into
  // the file, it would be added again at the next load.
  EXPECT_EQ(WithoutDate(test::ReadFile(dir.File("DEMO.PET"))),
            CrLf({kPerfHeader, "DEMO", "1.0", "1", "DATE", "1", ":Q0", "0"}));
}

TEST(PerfStore, EncryptedFileIsReadAndRewrittenPlain) {
  test::TempDir dir;
  {
    TRecordFile file;
    // The record file writes the header itself, so the lines that follow begin with the exercise
    // name. The enclosing block ends the writer's life before SaveOneRun opens the same path.
    ASSERT_EQ(file.CreateRecordFile(dir.File("DEMO.PET"), kPerfEncryptedHeader, 0), 0);
    for (const char* line : {"DEMO", "1.0", "4", "02/02/95", "1", ":Q1", "1", "Y", "3", "1"}) {
      file.WriteRecordLine(line);
    }
  }
  SaveOneRun(dir.Dir(), {{":Q1", "Y"}});
  // The old figures survive the change of form: 4 + 1 = 5 runs, and Y has 3 + 1 = 4. The header is
  // now the plain one.
  EXPECT_EQ(WithoutDate(test::ReadFile(dir.File("DEMO.PET"))),
            CrLf({kPerfHeader, "DEMO", "1.0", "5", "DATE", "1", ":Q1", "1", "Y", "4", "1"}));
}

TEST(PerfStore, MissingEncryptedBodyAndGarbageAreReadWithoutHarm) {
  // In turn: the encrypted header as an ordinary text line, the same header with its end bytes but
  // nothing after them, and a plain file that promises 30000 labels and 9999 entries but stops
  // after the first label.
  const std::string cases[] = {
      CrLf({kPerfEncryptedHeader}),
      std::string(kPerfEncryptedHeader) + std::string("\r\x1a\0\x04", 4),
      CrLf({kPerfHeader, "DEMO", "1.0", "2", "01/01/95", "30000", ":Q1", "9999"}),
  };
  for (const std::string& bytes : cases) {
    test::TempDir dir;
    test::WriteFile(dir.File("DEMO.PET"), bytes);
    TPerfRecord record;
    EXPECT_TRUE(LoadPerformance(record, dir.Dir(), "DEMO", "1.0", true));
    RecordAnswer(record, ":Q1", "Y", 1);
    EXPECT_EQ(SavePerformance(record, dir.Dir(), "DEMO", "1.0"), 0);
    // Exactly one entry, Y with count 1 and 1 point, shows that the damaged text added nothing to
    // this label.
    EXPECT_NE(test::ReadFile(dir.File("DEMO.PET")).find(":Q1\r\n1\r\nY\r\n1\r\n1\r\n"),
              std::string::npos);
  }
}

TEST(PerfStore, UnwritableDataDirectorySwitchesRecordingOff) {
  TPerfRecord record;
  EXPECT_FALSE(LoadPerformance(record, "/nonexistent/data/", "DEMO", "1.0", true));
  EXPECT_EQ(record.exerciseName, "");
  // The date is set even when loading fails, in the eight characters of mm/dd/yy.
  EXPECT_EQ(record.date.size(), 8u);
  test::TempDir dir;
  // A writable directory is not enough: with false as the last argument, loading still reports
  // that nothing is recorded.
  EXPECT_FALSE(LoadPerformance(record, dir.Dir(), "DEMO", "1.0", false));
}

TEST(PerfStore, ExerciseNameCannotLeaveTheDataDirectory) {
  // Both dots and the slash become underscores, one for one, which gives three before the X.
  EXPECT_EQ(DataFileBase("../X"), "___X");
  EXPECT_EQ(DataFileBase("A\\B:C"), "A_B_C");
  EXPECT_EQ(DataFileBase("DEMO"), "DEMO");
}

TEST(PerfStore, LockHeldElsewhereWritesNothing) {
  test::TempDir dir;
  SaveOneRun(dir.Dir(), {{":Q1", "Y"}});
  const std::string before = test::ReadFile(dir.File("DEMO.PET"));
  // Two pipes set the order: the child reports on ready that it holds the lock, and the parent
  // tells it on done to let go.
  int ready[2];
  int done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const auto holder = test::StartChildren(1, [&](int) {
    TLockFile lock;
    if (lock.Acquire(dir.File("PERF.SEM")) != 0) return 1;
    ::write(ready[1], "x", 1);
    char byte;
    ::read(done[0], &byte, 1);
    return 0;
  });
  char byte;
  // Waits until the child has the lock; without this the save below could get in first and
  // succeed.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  InitIOErrors();
  SetRetryPause([](int) {});  // the retry budget passes at once
  TPerfRecord record;
  LoadPerformance(record, dir.Dir(), "DEMO", "1.0", true);
  RecordAnswer(record, ":Q1", "N", 0);
  // Must run before the byte on done is sent, since the child keeps the lock until that byte
  // arrives.
  EXPECT_NE(SavePerformance(record, dir.Dir(), "DEMO", "1.0"), 0);
  InitIOErrors();
  ::write(done[1], "x", 1);
  EXPECT_EQ(test::WaitChildren(holder), std::vector<int>{0});
  EXPECT_EQ(test::ReadFile(dir.File("DEMO.PET")), before);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

TEST(PerfStore, FailedWriteLeavesTheOldFileAsItWas) {
  test::TempDir dir;
  SaveOneRun(dir.Dir(), {{":Q1", "Y"}});
  const std::string before = test::ReadFile(dir.File("DEMO.PET"));
  // A child whose file size limit lets it create files but not write them.
  const auto codes = test::RunChildren(1, [&](int) {
    // By default this signal would end the child at the size limit. Ignored, it lets the write
    // fail with an error that SavePerformance can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Sixteen bytes is less than the header line alone. The limit is set in a child because it
    // holds for the whole process and would spoil the tests that follow.
    rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    TPerfRecord record;
    LoadPerformance(record, dir.Dir(), "DEMO", "1.0", true);
    for (int q = 0; q < 50; ++q) RecordAnswer(record, ":Q" + std::to_string(q), "Y", 1);
    return SavePerformance(record, dir.Dir(), "DEMO", "1.0") == 0 ? 0 : 1;
  });
  // The child returns 1 when saving failed, so 1 is the wanted result here.
  EXPECT_EQ(codes, std::vector<int>{1});
  EXPECT_EQ(test::ReadFile(dir.File("DEMO.PET")), before);
  EXPECT_TRUE(PathIsReadOnly(dir.File("DEMO.PET")));
  EXPECT_FALSE(PathExists(dir.File("PERF.SEM")));
  for (const auto& entry : std::filesystem::directory_iterator(dir.Dir())) {
    EXPECT_EQ(entry.path().filename(), "DEMO.PET");  // no temporary file left behind
  }
}

}  // namespace
}  // namespace mero
