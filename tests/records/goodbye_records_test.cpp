// The good-bye record steps through the keeper: report pages with their
// figures, the .PET and .TSK files, the usage log and the student file, and
// runs whose data directory cannot be written.
#include "records/record_keeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "platform/dos_clock.h"
#include "platform/file_info.h"
#include "records/record_dump.h"
#include "services/program_end.h"
#include "records/run_fixture.h"
#include "records/task_store.h"

namespace mero {
namespace {

using test::CrLf;

const char* kExercise =
    ":_Perform\r\n"
    "QC=<QC> CC=<CC> CR=<CR%> CCR=<CCR%> C=<C%>\r\n"
    ":_UserTask\r\n"
    "MS=<MS> SC=<SC> US=<US> US%=<US%>\r\n"
    ":_ClassTask\r\n"
    "CS=<CS> CMS=<CMS> CS%=<CS%> <compare> U=<U%>\r\n"
    ":_UsageWarning\r\n"
    "The usage log could not be written.\r\n"
    ":_Student\r\n"
    "The student file could not be written.\r\n"
    ":CONCEPTS\r\n"
    "Facts | Motive|alibi\r\n"
    ":FACTS.Groups\r\n"
    "Q1 | [Q2...Q3]\r\n"
    ":FACTS.detail\r\n"
    "^TThe facts\r\n"
    ":MOTIVE.Groups\r\n"
    "Q9\r\n"
    ":ALIBI.Groups\r\n"
    "Q2\r\n";

class GoodByeRecords : public test::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    OpenExercise("DEMO", kExercise);
  }

  TGoodByeRecordInput Input(bool recording) {
    TGoodByeRecordInput input;
    input.recording = recording;
    input.exerciseName = "DEMO";
    input.exerciseVersion = "1.0";
    input.startSeconds = ClockSeconds() - 125;
    input.counters = keeper.CumulativeCounters();
    return input;
  }

  // One run answering Q1 right and Q2 wrong, registered as ANNA.
  void OneRun() {
    const bool recording = keeper.LoadPerformance("DEMO", "1.0", true);
    ASSERT_TRUE(recording);
    keeper.RecordFirstTry(":Q1", "Y", 1);
    keeper.RecordFirstTry("Q2", "N", 0);
    keeper.SetStudentNames("\"ANNA\"");
    keeper.GoodByeRecords(Input(recording));
  }

  std::string Data(const std::string& name) { return test::ReadFile(site.File(name)); }

  TRunRecordKeeper keeper;
};

TEST_F(GoodByeRecords, FirstRunWritesEveryFileAndShowsTheReports) {
  OneRun();
  const std::string& t = bridge->transcript;
  EXPECT_NE(t.find("QC=2 CC=1 CR=50.00% CCR=1.00 C=50.00%"), std::string::npos) << t;
  EXPECT_NE(t.find("MS=2 SC=2 US=1 US%=50.00%"), std::string::npos) << t;
  EXPECT_NE(t.find("[page] (The facts)"), std::string::npos) << t;
  EXPECT_NE(t.find("[page] (Concept ALIBI)"), std::string::npos) << t;
  EXPECT_EQ(t.find("CS="), std::string::npos) << t;  // no class runs yet
  EXPECT_EQ(t.find("Motive"), std::string::npos) << t;  // not answered: no page
  EXPECT_EQ(t.find("[box]"), std::string::npos) << t;
  EXPECT_EQ(Data("DEMO.TSK"), CrLf({"MERO Performance info", "3", ":FACTS", "1", "1", "1",
                                    ":MOTIVE", "0", ":ALIBI", "1", "0", "1"}));
  EXPECT_TRUE(PathIsReadOnly(site.File("DEMO.TSK")));
  const std::string usage = Data("MERO91.DAT");
  EXPECT_EQ(usage, ",DEMO,1.0," + DateText() + ",2,1,2,\r\n");
  EXPECT_TRUE(PathIsReadOnly(site.File("MERO91.DAT")));
  std::ostringstream out, errors;
  ASSERT_EQ(PrintRecordFile(site.File("STUDENT.DAT"), out, errors), 0);
  EXPECT_NE(out.str().find("\nDEMO,1.0," + DateText() + ",2,1,2,\"ANNA\"\n"),
            std::string::npos);
  EXPECT_FALSE(PathExists(site.File("PERF.SEM")));
  EXPECT_FALSE(PathExists(site.File("TASK.SEM")));
}

TEST_F(GoodByeRecords, SecondRunComparesWithTheClassAndAppends) {
  OneRun();
  bridge->transcript.clear();
  OneRun();
  const std::string& t = bridge->transcript;
  EXPECT_NE(t.find("CS=1 CMS=1.00 CS%=50.00% THE SAME AS U=50.00"), std::string::npos) << t;
  EXPECT_NE(t.find("CCR=1.00"), std::string::npos) << t;
  EXPECT_EQ(Data("DEMO.TSK"), CrLf({"MERO Performance info", "3", ":FACTS", "1", "1", "2",
                                    ":MOTIVE", "0", ":ALIBI", "1", "0", "2"}));
  const std::string line = ",DEMO,1.0," + DateText() + ",2,1,2,\r\n";
  EXPECT_EQ(Data("MERO91.DAT"), line + line);
  std::ostringstream out, errors;
  PrintRecordFile(site.File("STUDENT.DAT"), out, errors);
  const std::string decoded = out.str();
  EXPECT_EQ(std::count(decoded.begin(), decoded.end(), '\n'), 3);
}

// A task file whose first task no longer matches :CONCEPTS must not stop the
// class: it is kept aside under a new name (never over an earlier one), the
// task statistics start afresh with the run, the student is told, and the
// run is recorded everywhere else.
TEST_F(GoodByeRecords, ATaskFileNamingAnUndefinedTaskIsKeptAsideAndTheClassStartsAfresh) {
  const std::string damaged = CrLf({"MERO Performance info", "1", ":GHOST", "0"});
  for (const char* aside : {"DEMO.TSK.1", "DEMO.TSK.2"}) {
    SCOPED_TRACE(aside);
    std::filesystem::remove(site.File("DEMO.TSK"));
    test::WriteFile(site.File("DEMO.TSK"), damaged);
    bridge->transcript.clear();
    OneRun();
    EXPECT_EQ(Data(aside), damaged);
    EXPECT_EQ(Data("DEMO.TSK"), CrLf({"MERO Performance info", "3", ":FACTS", "1", "1", "1",
                                      ":MOTIVE", "0", ":ALIBI", "1", "0", "1"}));
    EXPECT_NE(bridge->transcript.find("[box] The task :GHOST is not defined. DEMO.TSK was kept as " +
                                      std::string(aside) + " and the task statistics start afresh."),
              std::string::npos)
        << bridge->transcript;
    EXPECT_FALSE(PathExists(site.File("TASK.SEM")));
  }
  EXPECT_EQ(Data("DEMO.TSK.1"), damaged);
  const std::string line = ",DEMO,1.0," + DateText() + ",2,1,2,\r\n";
  EXPECT_EQ(Data("MERO91.DAT"), line + line);
}

// A baseline naming an undefined task is the site's to mend: its figures are
// left out of the reports, the student is told, and the run is saved.
TEST_F(GoodByeRecords, ABaselineNamingAnUndefinedTaskIsLeftOut) {
  test::WriteFile(site.File("DEMO.TSB"), CrLf({"MERO Performance info", "1", ":GHOST", "0"}));
  OneRun();
  EXPECT_NE(bridge->transcript.find(
                "[box] The task :GHOST is not defined. DEMO.TSB was left out of the reports."),
            std::string::npos)
      << bridge->transcript;
  EXPECT_EQ(Data("DEMO.TSK"), CrLf({"MERO Performance info", "3", ":FACTS", "1", "1", "1",
                                    ":MOTIVE", "0", ":ALIBI", "1", "0", "1"}));
}

TEST_F(GoodByeRecords, RunWithoutRecordedAnswersShowsNoReport) {
  ASSERT_TRUE(keeper.LoadPerformance("DEMO", "1.0", true));
  keeper.GoodByeRecords(Input(true));
  EXPECT_EQ(bridge->transcript, "");
  EXPECT_EQ(Data("MERO91.DAT"), ",DEMO,1.0," + DateText() + ",2,0,0,\r\n");
  EXPECT_FALSE(PathExists(site.File("STUDENT.DAT")));  // anonymous
}

TEST_F(GoodByeRecords, SwitchesOffLeaveTheirFilesAlone) {
  SetRecordSwitches(false, false);
  OneRun();
  EXPECT_FALSE(PathExists(site.File("MERO91.DAT")));
  EXPECT_FALSE(PathExists(site.File("STUDENT.DAT")));
  EXPECT_TRUE(PathExists(site.File("DEMO.PET")));
  EXPECT_EQ(bridge->transcript.find("[box]"), std::string::npos);
}

TEST_F(GoodByeRecords, UnwritableDataDirectoryTurnsRecordingOffAndWarns) {
  // The data directory disappears after the configuration named it.
  std::filesystem::create_directory(site.File("DATA"));
  TConfigurationInput input;
  input.args = {"-MERO", site.Dir()};
  input.currentDirectory = site.Dir();
  InitConfiguration(input);
  std::filesystem::remove(site.File("DATA"));
  const bool recording = keeper.LoadPerformance("DEMO", "1.0", true);
  EXPECT_FALSE(recording);
  keeper.SetStudentNames("\"ANNA\"");
  keeper.GoodByeRecords(Input(recording));
  const std::string& t = bridge->transcript;
  EXPECT_EQ(t.find("QC="), std::string::npos) << t;
  EXPECT_NE(t.find("[box] The usage log could not be written."), std::string::npos) << t;
  EXPECT_NE(t.find("[box] The student file could not be written."), std::string::npos) << t;
  EXPECT_FALSE(PathExists(site.File("DEMO.PET")));
}

}  // namespace
}  // namespace mero
