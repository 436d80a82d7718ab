// The task files of an exercise: the task list loaded with the baseline for
// the reports, and the locked rewrite of .TSK at the end of the run.
#pragma once

#include <string>

#include "records/perf_record.h"
#include "records/save_failure.h"
#include "records/task_list.h"

namespace mero {

// The task list from :CONCEPTS through the label store; a fault in the
// definitions is fatal (FatalError with its message).
void BuildTasks(TTaskList& tasks);

// The message BuildTasks would end the run with, or empty when the task
// definitions are sound.
std::string TaskDefinitionFault();

// What reading one task file gave: code 0 when it was read whole, 2 when it
// does not exist, otherwise what kept it from being read whole; undefined the
// message for a task that the list does not define (reading stopped there).
struct TTaskFileRead {
  int code = 0;
  std::string undefined;
};
TTaskFileRead ReadTaskFile(const std::string& path, TTaskList& tasks);

// BuildTasks, then base + ".TSB" and base + ".TSK" when they can be opened.
// A file that names a task :CONCEPTS does not define adds nothing; for the
// baseline the text to show is returned (empty otherwise).
std::string LoadTasks(TTaskList& tasks, const std::string& base);

// Under TASK.SEM in the data directory: the list is built again, .TSK read
// again, this run's score added to each task it answered, and .TSK written
// beside the old file and renamed over it (read-only). Returns 0 or the
// result that stopped it, with failure telling which file; the old file is
// kept when it could not be read whole or the write fails. A .TSK naming a
// task that is not defined is kept aside as .TSK.1 (.2, ...), the task
// statistics start afresh, and notice gets the text to show.
int SaveTasks(TTaskList& tasks, const TPerfRecord& record, const std::string& dataDirectory,
              const std::string& base, TDataFileFailure* failure = nullptr,
              std::string* notice = nullptr);

}  // namespace mero
