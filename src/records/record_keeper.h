// The records layer's keeper of the run: the engine's record hooks carried
// out over the performance record, the task list and the registered names.
#pragma once

#include <string>

#include "engine/record_hooks.h"
#include "records/perf_record.h"
#include "records/task_list.h"

namespace mero {

class TRunRecordKeeper : public TRecordKeeper {
 public:
  bool LoadPerformance(const std::string& exerciseName, const std::string& exerciseVersion,
                       bool recording) override;
  void RecordFirstTry(const std::string& label, const std::string& answerKey,
                      int points) override;
  void RegisterStudents(const std::string& exerciseName) override;
  std::string StudentNames() const override { return names_; }
  TCumulativeCounters CumulativeCounters() override;
  void GoodByeRecords(const TGoodByeRecordInput& input) override;

  // For tests and the reports: the run's data as it stands.
  const TPerfRecord& Performance() const { return perf_; }
  void SetStudentNames(const std::string& names) { names_ = names; }

 private:
  void ShowReports(const std::string& base, bool concepts);
  void SaveRecords(const TGoodByeRecordInput& input, const std::string& base, bool concepts);

  TPerfRecord perf_;
  TTaskList tasks_;
  std::string names_;
};

// Registers the run's keeper with the engine (main calls it at start-up);
// RemoveRecordKeeper unregisters and forgets the run's data.
void InstallRecordKeeper();
void RemoveRecordKeeper();

}  // namespace mero
