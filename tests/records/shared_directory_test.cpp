// Workstations sharing one data directory: several real processes end their
// runs at the same moment and every run is counted in .PET and .TSK, with one
// whole line each in MERO91.DAT and STUDENT.DAT.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "services/io_errors.h"
#include "exercise/label_store.h"
#include "platform/dos_clock.h"
#include "platform/file_info.h"
#include "records/child_process.h"
#include "records/record_dump.h"
#include "records/record_keeper.h"
#include "records/run_fixture.h"

namespace mero {
namespace {

// Runs eight processes through a complete recorded run against one site directory and then adds up
// what the files hold. A pipe serves as a starting gate, so the saves meet at the same locks. The
// parent reads the files only after all children have ended, and a lost update shows as a count
// below eight or a missing line.
const char* kExercise =
    ":CONCEPTS\r\n"
    "Facts\r\n"
    ":FACTS.Groups\r\n"
    "Q1|Q2\r\n";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  // Splitting is at the line feed only, so the carriage return stays on each line and the expected
  // texts below include it.
  return lines;
}

class SharedDirectory : public test::RunFixture {};

TEST_F(SharedDirectory, SimultaneousRunsLoseNothing) {
  OpenExercise("DEMO", kExercise);
  constexpr int kRuns = 8;
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  const std::string exercise = site.File("DEMO.TXT");
  // The children wait at the gate until all of them exist.
  const auto children = test::StartChildren(kRuns, [&](int i) {
    ::close(gate[1]);
    char byte;
    // Nothing is ever written to the pipe. The read returns 0 once the parent and all children
    // have closed their write ends, so an early child waits for the last one.
    while (::read(gate[0], &byte, 1) > 0) {
    }
    SetRetryPause({});  // real pauses between busy retries
    // The child drops the label store it inherited and opens the exercise itself, so it shares no
    // file position with the other processes.
    DoneLabelStore();
    InitLabelStore();
    if (!FindAndOpenExerciseFile(exercise)) return 2;
    TRunRecordKeeper keeper;
    if (!keeper.LoadPerformance("DEMO", "1.0", true)) return 3;
    keeper.RecordFirstTry(":Q1", "Y", 1);
    // Odd children get Q2 right and even ones wrong, so four runs score 2 and four score 1.
    keeper.RecordFirstTry(":Q2", i % 2 ? "Y" : "N", i % 2);
    keeper.SetStudentNames("\"S" + std::to_string(i) + "\"");
    test::EndRecordedRun(keeper);
    return 0;
  });
  ::close(gate[0]);
  ::close(gate[1]);
  const std::vector<int> codes = test::WaitChildren(children);
  EXPECT_EQ(codes, std::vector<int>(kRuns, 0));

  const auto pet = Lines(test::ReadFile(site.File("DEMO.PET")));
  ASSERT_GE(pet.size(), 12u);
  EXPECT_EQ(pet[3], "8\r");                                  // run count
  EXPECT_EQ(pet[6], ":Q1\r");
  EXPECT_EQ(pet[8], "Y\r");
  EXPECT_EQ(pet[9], "8\r");                                  // every run answered Q1 with Y

  const auto tsk = Lines(test::ReadFile(site.File("DEMO.TSK")));
  ASSERT_GE(tsk.size(), 4u);
  int runs = 0;
  // After the heading, task count, task name and entry count come pairs of score and runs. The sum
  // is 4 + 4, however the runs divide over the scores.
  for (std::size_t i = 4; i + 1 < tsk.size(); i += 2) runs += std::stoi(tsk[i + 1]);
  EXPECT_EQ(runs, kRuns);

  const auto usage = Lines(test::ReadFile(site.File("MERO91.DAT")));
  ASSERT_EQ(usage.size(), static_cast<std::size_t>(kRuns));
  for (const std::string& line : usage) {
    EXPECT_TRUE(line == ",DEMO,1.0," + DateText() + ",0,2,2,\r" ||
                line == ",DEMO,1.0," + DateText() + ",0,1,2,\r")
        << line;
  }

  std::ostringstream out, errors;
  ASSERT_EQ(PrintRecordFile(site.File("STUDENT.DAT"), out, errors), 0);
  const auto students = Lines(out.str());
  ASSERT_EQ(students.size(), static_cast<std::size_t>(kRuns + 1));
  std::vector<bool> seen(kRuns, false);
  for (std::size_t i = 1; i < students.size(); ++i) {
    const std::string& line = students[i];
    const auto quote = line.find(",\"S");
    ASSERT_NE(quote, std::string::npos) << line;
    // Skipping the three characters ,"S leaves the number, and stoi stops at the closing quote.
    const int who = std::stoi(line.substr(quote + 3));
    ASSERT_TRUE(who >= 0 && who < kRuns) << line;
    // Eight lines with numbers from 0 to 7 and no repeat mean that every child is there once.
    EXPECT_FALSE(seen[who]) << line;
    seen[who] = true;
  }
  EXPECT_FALSE(PathExists(site.File("PERF.SEM")));
  EXPECT_FALSE(PathExists(site.File("TASK.SEM")));
}

}  // namespace
}  // namespace mero
