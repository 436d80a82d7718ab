// FinishLesson and GoodBye: the closing screens and the hand-over to the
// record keeper before the program shuts down; the records kept before a
// lesson error ends the run.
#include "engine/goodbye.h"

#include <string>

#include "engine/bridge.h"
#include "engine/exit_procedures.h"
#include "engine/lesson_loop.h"
#include "engine/question_context.h"
#include "engine/record_hooks.h"
#include "engine/run_state.h"
#include "engine/score_summary.h"
#include "engine/system_labels.h"
#include "services/program_end.h"

namespace mero {

namespace {

void FillCumulativeCounters(TRecordKeeper& keeper) {
  TRunState& rs = RunState();
  const TCumulativeCounters counters = keeper.CumulativeCounters();
  rs.cumulativeRight = static_cast<std::int16_t>(counters.right);
  rs.cumulativeAnswered = static_cast<std::int16_t>(counters.answered);
}

TGoodByeRecordInput RecordInput() {
  const TRunState& rs = RunState();
  TGoodByeRecordInput input;
  input.recording = rs.recording;
  input.exerciseName = rs.exerciseName;
  input.exerciseVersion = rs.exerciseVersion;
  input.startSeconds = rs.startSeconds;
  input.counters.right = rs.cumulativeRight;
  input.counters.answered = rs.cumulativeAnswered;
  return input;
}

}  // namespace

void FinishLesson() {
  if (TRecordKeeper* keeper = RecordKeeper()) FillCumulativeCounters(*keeper);
  TBridge& bridge = Bridge();
  bridge.SetExitProcedure(nullptr);
  bridge.CloseAllPages();
  std::string label = ":GOODBYE";
  RunLabel(label);
  for (ResponseEntry& response : CurrentQuestion().responses) response.Clear();
  CurrentQuestion().responseCount = 0;
  bridge.CloseAllPages();
  GoodBye();
}

void GoodBye() {
  TBridge& bridge = Bridge();
  bridge.CloseAllPages();
  bridge.SetExitProcedure(nullptr);
  const bool leftEarly = bridge.InsideExit();
  if (leftEarly) ShowScoreSummary("");
  bridge.OpenPage();
  if (!leftEarly) bridge.AddText(kGoodByeLabel);
  bridge.AddText(kExitProgramLabel);
  bridge.SetPageKind(kMessagePage);
  bridge.RunPage();
  bridge.ClosePage();
  RunState().recordsPending = false;
  if (TRecordKeeper* keeper = RecordKeeper()) keeper->GoodByeRecords(RecordInput());
  ShutdownProcedure();
}

void KeepRecordsBeforeError() {
  TRunState& rs = RunState();
  TRecordKeeper* keeper = RecordKeeper();
  if (!rs.recordsPending || keeper == nullptr) return;
  rs.recordsPending = false;
  try {
    FillCumulativeCounters(*keeper);
    TGoodByeRecordInput input = RecordInput();
    input.showReports = false;
    keeper->GoodByeRecords(input);
  } catch (const ProgramEnd&) {
    // The lesson error is the fault to show; a second one met while keeping
    // the records (a bad task definition) does not replace it.
  }
}

}  // namespace mero
