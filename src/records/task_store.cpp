// Loading and saving the task files.
#include "records/task_store.h"

#include "services/fatal.h"
#include "services/file_helpers.h"
#include "exercise/label_store.h"
#include "platform/lock_file.h"
#include "records/data_file_reader.h"
#include "records/perf_store.h"

namespace mero {

namespace {

bool StoreLabelLines(const std::string& label, std::vector<std::string>& lines) {
  lines.clear();
  if (!LabelExists(label)) return false;
  const TLabelCursor saved = SaveCursor();
  const int count = CountLabelLines(label);
  for (int i = 1; i <= count; ++i) lines.push_back(GetLabelLine(label, i));
  RestoreCursor(saved);
  return true;
}

}  // namespace

void BuildTasks(TTaskList& tasks) {
  tasks.Clear();
  const std::string error = BuildTaskList(StoreLabelLines, tasks);
  if (!error.empty()) FatalError(error);
}

bool ReadTaskFile(const std::string& path, TTaskList& tasks) {
  auto lines = OpenDataFileLines(path);
  if (!lines) return false;
  const std::string error = ReadTaskBody(*lines, tasks);
  lines.reset();
  if (!error.empty()) FatalError(error);
  return true;
}

void LoadTasks(TTaskList& tasks, const std::string& base) {
  BuildTasks(tasks);
  ReadTaskFile(base + ".TSB", tasks);
  ReadTaskFile(base + ".TSK", tasks);
}

int SaveTasks(TTaskList& tasks, const TPerfRecord& record, const std::string& dataDirectory,
              const std::string& base) {
  TLockFile lock;
  const int locked = AcquireLockFile(lock, dataDirectory + "TASK.SEM");
  if (locked != 0) return locked;
  BuildTasks(tasks);
  ReadTaskFile(base + ".TSK", tasks);
  for (TTask& task : tasks) AddRunToHistogram(record, task);
  const int rc = RewriteDataFile(base + ".TSK", FormatTaskFile(tasks));
  lock.Release();
  return rc;
}

}  // namespace mero
