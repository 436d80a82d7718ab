// The record steps of a whole run through a stand-in record keeper: loading
// the performance data, registration, the cumulative counters and the
// good-bye records, the score summary of a run left early, and the records
// a lesson error keeps before it ends the run.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "console/transcript_site.h"
#include "engine/record_hooks.h"
#include "records/record_keeper.h"

namespace mero::console_test {
namespace {

class TKeeperDouble : public TRecordKeeper {
 public:
  bool LoadPerformance(const std::string& name, const std::string& version, bool recording) override {
    calls += "load " + name + " " + version + (recording ? " on" : " off") + ";";
    return keepRecording;
  }
  void RecordFirstTry(const std::string& label, const std::string&, int) override {
    calls += "first " + label + ";";
  }
  void RegisterStudents(const std::string& name) override { calls += "register " + name + ";"; }
  std::string StudentNames() const override { return ""; }
  TCumulativeCounters CumulativeCounters() override {
    calls += "counters;";
    return {3, 4};
  }
  void GoodByeRecords(const TGoodByeRecordInput& input) override {
    calls += "goodbye " + input.exerciseName + " " + input.exerciseVersion +
             (input.recording ? " on " : " off ") + std::to_string(input.counters.right) + "/" +
             std::to_string(input.counters.answered) + ";";
  }

  bool keepRecording = true;
  std::string calls;
};

struct TKeeperRun {
  TRunResult run;
  std::string calls;
};

TKeeperRun RunWithKeeper(const std::string& input, bool keepRecording) {
  TTempSite site;
  site.AddSystemLesson("QELTEXT.TXT");
  site.AddFixture("LOOP.TXT");
  TKeeperDouble keeper;
  keeper.keepRecording = keepRecording;
  TKeeperRun result;
  result.run = site.RunWithKeeper({"LOOP"}, input, &keeper);
  result.calls = keeper.calls;
  return result;
}

TEST(RecordSteps, FullRunCallsEveryStepInOrder) {
  const TKeeperRun r = RunWithKeeper("\n\n\ny\n\n\ncat\n\n\n\n", true);
  EXPECT_EQ(r.run.kind, ProgramEnd::Kind::Normal);
  EXPECT_EQ(r.calls,
            "load LOOPLESS 1.2 on;register LOOPLESS;first :Q1;first :Q3;counters;"
            "goodbye LOOPLESS 1.2 on 3/4;");
  // Reaching :GOODBYE shows the good-bye text and no score summary.
  EXPECT_NE(r.run.transcript.find("You have reached the end of this lesson."), std::string::npos);
  EXPECT_EQ(r.run.transcript.find("cumulative score"), std::string::npos);
}

TEST(RecordSteps, LeavingEarlyShowsTheScoreSummary) {
  const TKeeperRun r = RunWithKeeper("\n\n", false);
  EXPECT_EQ(r.calls, "load LOOPLESS 1.2 on;register LOOPLESS;counters;goodbye LOOPLESS 1.2 off 3/4;");
  const std::string& t = r.run.transcript;
  const auto goodbye = t.find("That was the whole lesson.");
  const auto summary = t.find("Your cumulative score is 75%.");
  const auto exitPage = t.find("TAVO is closing the lesson now.");
  ASSERT_NE(goodbye, std::string::npos) << t;
  ASSERT_NE(summary, std::string::npos) << t;
  ASSERT_NE(exitPage, std::string::npos) << t;
  EXPECT_LT(goodbye, summary);
  EXPECT_LT(summary, exitPage);
  EXPECT_EQ(t.find("You have reached the end of this lesson."), std::string::npos);
}

// Q1 is answered right at the first try; Q2 holds a fault the run meets next.
const char* const kTypoLesson =
    ":ExerciseName\nTYPO\n:ExerciseVersion\n1.0\n:INTRO\nHi\n:INTRO.NQ\nQ1\n"
    ":Q1\nWet?\n:Q1.Y!\n:Q1.N\n:Q1.NQ\nQ2\n:Q2\nHow many?\n:Q2.NC\n5|3\n:GOODBYE\nbye\n";

// A run of kTypoLesson in a site of its own: Enter through the opening
// pages, then Yes to :Q1.
struct TTypoRun {
  explicit TTypoRun(TRecordKeeper& keeper) {
    site.AddSystemLesson("QELTEXT.TXT");
    site.Write("TYPO.TXT", kTypoLesson);
    run = site.RunWithKeeper({"TYPO"}, "\n\n\ny\n", &keeper);
  }
  TTempSite site;
  TRunResult run;
};

TEST(RecordSteps, ALessonErrorKeepsTheRecordsBeforeItEndsTheRun) {
  TKeeperDouble keeper;
  const TRunResult run = TTypoRun(keeper).run;
  EXPECT_EQ(run.kind, ProgramEnd::Kind::Fatal);
  EXPECT_NE(run.message.find("The NumChoices is not in the correct format"), std::string::npos) << run.message;
  EXPECT_EQ(keeper.calls, "load TYPO 1.0 on;register TYPO;first :Q1;counters;goodbye TYPO 1.0 on 3/4;");
  // The closing screens and reports are not shown; the error box follows the records.
  EXPECT_EQ(run.transcript.find("TAVO is closing the lesson now."), std::string::npos);
}

TEST(RecordSteps, TheKeptRecordsReachTheDataFiles) {
  TRunRecordKeeper keeper;
  const TTypoRun typo(keeper);
  const TTempSite& site = typo.site;
  EXPECT_EQ(typo.run.exitCode, 1);
  std::ifstream pet(site.Dir() / "TYPO.PET", std::ios::binary);
  const std::string statistics((std::istreambuf_iterator<char>(pet)), {});
  EXPECT_NE(statistics.find(":Q1\r\n1\r\nY\r\n1\r\n10\r\n"), std::string::npos) << statistics;
  std::ifstream log(site.Dir() / "MERO91.DAT", std::ios::binary);
  const std::string usage((std::istreambuf_iterator<char>(log)), {});
  EXPECT_NE(usage.find("TYPO"), std::string::npos) << usage;
}

std::string ReadSiteFile(const TTempSite& site, const std::string& name) {
  std::ifstream in(site.Dir() / name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A task without its .Groups label ends the run, at the end of the lesson or
// after a lesson error; either way the class statistics, the usage log line
// and the registered student's line are kept first, and the run shows one
// error: the task fault, or the lesson error it followed.
TEST(RecordSteps, ATaskFaultEndsTheRunOnlyAfterTheOtherRecordsAreKept) {
  struct TCase {
    const char* q1Next;
    const char* message;
  } const cases[] = {
      {"GOODBYE", "The label :MISSING.Groups does not exist."},
      {"NOWHERE", "TAVO expects another question or GOODBYE after this question."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.q1Next);
    TRunRecordKeeper keeper;
    TTempSite site;
    site.AddSystemLesson("QELTEXT.TXT");
    site.Write("STUDENT.TXT", ":Group TASKY\nClass|:NAMES|Hello class.\n:NAMES\nAnn Lee|\n");
    site.Write("TASKY.TXT", std::string(":ExerciseName\nTASKY\n:CONCEPTS\nFacts|Missing\n"
                                        ":FACTS.Groups\nQ1\n:INTRO\nHi\n:INTRO.NQ\nQ1\n"
                                        ":Q1\nWet?\n:Q1.Y!\n:Q1.N\n:Q1.NQ\n") +
                                c.q1Next + "\n:GOODBYE\nbye\n");
    // The opening pages, the group, its introduction, the name, Proceed,
    // the first page, then Yes to :Q1 and Enter through the closing pages.
    const TRunResult run = site.RunWithKeeper({"TASKY"}, "\n\n2\n\n1\n1\n\ny\n\n\n\n\n", &keeper);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.message.find(c.message), std::string::npos) << run.message;
    std::string::size_type errors = 0;
    for (auto at = run.transcript.find("Please contact"); at != std::string::npos;
         at = run.transcript.find("Please contact", at + 1)) {
      ++errors;
    }
    EXPECT_LE(errors, 1U) << run.transcript;
    EXPECT_NE(ReadSiteFile(site, "TASKY.PET").find(":Q1\r\n1\r\nY\r\n1\r\n10\r\n"),
              std::string::npos);
    EXPECT_NE(ReadSiteFile(site, "MERO91.DAT").find(",TASKY,,"), std::string::npos)
        << ReadSiteFile(site, "MERO91.DAT");
    EXPECT_TRUE(std::filesystem::exists(site.Dir() / "STUDENT.DAT"));
  }
}

}  // namespace
}  // namespace mero::console_test
