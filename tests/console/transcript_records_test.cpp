// The record steps of a whole run through a stand-in record keeper: loading
// the performance data, registration, the cumulative counters and the
// good-bye records, and the score summary of a run left early.
#include <gtest/gtest.h>

#include "console/transcript_site.h"
#include "engine/record_hooks.h"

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

}  // namespace
}  // namespace mero::console_test
