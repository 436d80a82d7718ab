// The run's record keeper: the record steps of the front matter, the
// questions and the good-bye sequence.
#include "records/record_keeper.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/bridge.h"
#include "engine/system_labels.h"
#include "services/busy_indicator.h"
#include "services/configuration.h"
#include "services/dialogs.h"
#include "exercise/label_store.h"
#include "platform/dos_clock.h"
#include "records/perf_store.h"
#include "records/registration.h"
#include "records/record_switches.h"
#include "records/report_figures.h"
#include "records/reports.h"
#include "records/student_file.h"
#include "records/task_store.h"
#include "records/usage_log.h"

namespace mero {

// Carries one run's records from set-up to good-bye, with perf_, tasks_ and names_ shared between
// the steps. LoadPerformance must come before the first RecordFirstTry, because it replaces perf_
// and would drop answers already recorded. GoodByeRecords closes the run: with recording on it
// shows reports and saves the statistics, then it writes the usage log and, if students were
// registered, their record.
bool TRunRecordKeeper::LoadPerformance(const std::string& exerciseName,
                                       const std::string& exerciseVersion, bool recording) {
  tasks_.Clear();
  return mero::LoadPerformance(perf_, DataDirectory(), exerciseName,
                               exerciseVersion, recording);
}

void TRunRecordKeeper::RecordFirstTry(const std::string& label, const std::string& answerKey,
                                      int points) {
  // Labels are stored with their colon, so "Q1" becomes ":Q1" while ":Q1" stays as it is.
  const std::string name = !label.empty() && label[0] == ':' ? label : ":" + label;
  RecordAnswer(perf_, name, answerKey, points);
}

void TRunRecordKeeper::RegisterStudents(const std::string& exerciseName) {
  // Cleared before the switches are looked at, so names from an earlier call cannot lead
  // GoodByeRecords to write a student record.
  names_.clear();
  if (!StudentFileSwitch() || !HasBridge()) return;
  names_ = mero::RegisterStudents(exerciseName);
}

TCumulativeCounters TRunRecordKeeper::CumulativeCounters() {
  const TPerformanceSummary summary = PerformanceSummary(perf_);
  return {summary.right, summary.answered};
}

void TRunRecordKeeper::ShowReports(const std::string& base, bool concepts) {
  if (!HasBridge()) return;
  ShowPerformanceReport(perf_, "");
  if (!concepts) return;
  const std::string warning = LoadTasks(tasks_, base);
  // A warning does not stop the concept reports; they are shown with whatever tasks_ holds.
  if (!warning.empty()) InfoBox(warning);
  ShowConceptReports(perf_, tasks_);
}

void TRunRecordKeeper::SaveRecords(const TGoodByeRecordInput& input, const std::string& base,
                                   bool concepts) {
  ShowBusyMessage("Saving performance data");
  // Messages are collected here and shown only after both saves are over and the busy message is
  // hidden.
  std::vector<std::string> notices;
  TDataFileFailure failure;
  if (SavePerformance(perf_, DataDirectory(), input.exerciseName, input.exerciseVersion,
                      &failure) != 0) {
    // The text is composed at once, because the same failure object is handed to SaveTasks next.
    notices.push_back(NotSavedText("class statistics", failure));
  }
  std::string notice;
  // Tried even when the class statistics could not be saved, and before perf_ is emptied, since it
  // needs that record.
  if (concepts && SaveTasks(tasks_, perf_, DataDirectory(), base, &failure, &notice) != 0) {
    notices.push_back(NotSavedText("task statistics", failure));
  }
  if (!notice.empty()) notices.push_back(notice);
  tasks_.Clear();
  perf_ = TPerfRecord{};
  HideBusy();
  // Nothing of a lost save goes without a word.
  for (const std::string& text : notices) InfoBox(text);
}

void TRunRecordKeeper::GoodByeRecords(const TGoodByeRecordInput& input) {
  const std::string base = DataDirectory() + DataFileBase(input.exerciseName);
  const bool concepts = input.recording && LabelExists(":CONCEPTS");
  if (input.recording) {
    // Reports come first because SaveRecords empties perf_ and tasks_.
    if (input.showReports) ShowReports(base, concepts);
    SaveRecords(input, base, concepts);
  }
  TRunRecord run;
  run.exerciseName = input.exerciseName;
  run.exerciseVersion = input.exerciseVersion;
  run.date = DateText();
  // Whole minutes, with the rest dropped: 119 seconds count as 1.
  run.minutes = static_cast<std::int32_t>(ClockSeconds() - input.startSeconds) / 60;
  run.right = input.counters.right;
  run.answered = input.counters.answered;
  // Written whether or not recording is on; without a bridge a failure goes unannounced.
  if (WriteUsageLog(SiteCode(), run, DataDirectory(), "") != 0 && HasBridge()) {
    Bridge().ShowLabelBox(kUsageWarningLabel);
  }
  if (names_.empty()) return;
  // Taken again, since time may have passed while the log was written or its warning box was
  // shown.
  run.minutes = static_cast<std::int32_t>(ClockSeconds() - input.startSeconds) / 60;
  if (WriteStudentRecord(run, DataDirectory(), names_) != 0 && HasBridge()) {
    Bridge().ShowLabelBox(kStudentWarningLabel);
  }
}

namespace {
// Owns the keeper; RegisterRecordKeeper is given just the bare pointer.
std::unique_ptr<TRunRecordKeeper> gKeeper;
}

void InstallRecordKeeper() {
  gKeeper = std::make_unique<TRunRecordKeeper>();
  RegisterRecordKeeper(gKeeper.get());
}

void RemoveRecordKeeper() {
  // Unregistered before the keeper is destroyed, so the registered pointer does not outlive it.
  RegisterRecordKeeper(nullptr);
  gKeeper.reset();
}

}  // namespace mero
