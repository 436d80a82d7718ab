// The task files of an exercise: the task list loaded with the baseline for
// the reports, and the locked rewrite of .TSK at the end of the run.
#pragma once

#include <string>

#include "records/perf_record.h"
#include "records/task_list.h"

namespace mero {

// The task list from :CONCEPTS through the label store; a fault in the
// definitions is fatal (FatalError with its message).
void BuildTasks(TTaskList& tasks);

// Reads one task file into the histograms; false when it cannot be opened. A
// task the list does not define is fatal.
bool ReadTaskFile(const std::string& path, TTaskList& tasks);

// BuildTasks, then base + ".TSB" and base + ".TSK" when they can be opened.
void LoadTasks(TTaskList& tasks, const std::string& base);

// Under TASK.SEM in the data directory: the list is built again, .TSK read
// again, this run's score added to each task it answered, and .TSK written
// beside the old file and renamed over it (read-only). Returns 0 or the
// result that stopped it; the old file is kept when the write fails.
int SaveTasks(TTaskList& tasks, const TPerfRecord& record, const std::string& dataDirectory,
              const std::string& base);

}  // namespace mero
