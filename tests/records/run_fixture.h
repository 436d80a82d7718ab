// The set-up the records tests share: a site directory with a configuration,
// the label store with an exercise of the test's own, a scripted front end
// and the quick pauses of busy-file retries.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "services/configuration.h"
#include "services/io_errors.h"
#include "exercise/label_store.h"
#include "exercise/lesson_variables.h"
#include "exercise/text_helpers.h"
#include "platform/dos_clock.h"
#include "records/record_keeper.h"
#include "records/record_switches.h"
#include "records/scripted_bridge.h"
#include "records/temp_dir.h"

namespace mero::test {

// Ends a recorded run of DEMO 1.0 that started now: the good-bye record
// steps with the keeper's counters.
inline void EndRecordedRun(TRunRecordKeeper& keeper) {
  TGoodByeRecordInput input;
  input.recording = true;
  input.exerciseName = "DEMO";
  input.exerciseVersion = "1.0";
  input.startSeconds = ClockSeconds();
  input.counters = keeper.CumulativeCounters();
  keeper.GoodByeRecords(input);
}

class RunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    InitIOErrors();
    SetRetryPause([](int) {});
    InitLabelStore();
    ClearVariables();
    SetExactCapitals(false);  // as the run set-up leaves it
    SetRecordSwitches(true, true);  // whatever the build chose
    TConfigurationInput input;
    input.args = {"-MERO", site.Dir()};
    input.currentDirectory = site.Dir();
    input.programDirectory = site.Dir();
    input.installDataDirectory = site.Dir();
    InitConfiguration(input);
    bridge = std::make_unique<ScriptedBridge>();
  }
  void TearDown() override {
    bridge.reset();
    DoneLabelStore();
    DoneConfiguration();
    ResetRecordSwitches();
    SetExactCapitals(true);
    InitIOErrors();
  }

  // Writes NAME.TXT into the site directory and opens it.
  void OpenExercise(const std::string& name, const std::string& text) {
    WriteFile(site.File(name + ".TXT"), text);
    ASSERT_TRUE(FindAndOpenExerciseFile(site.File(name + ".TXT")));
  }

  TempDir site;
  std::unique_ptr<ScriptedBridge> bridge;
};

}  // namespace mero::test
