// Loading and saving the task files.
#include "records/task_store.h"

#include "services/fatal.h"
#include "services/file_helpers.h"
#include "exercise/label_store.h"
#include "platform/dos_result.h"
#include "platform/file_info.h"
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

std::string TaskDefinitionFault() {
  TTaskList tasks;
  return BuildTaskList(StoreLabelLines, tasks);
}

TTaskFileRead ReadTaskFile(const std::string& path, TTaskList& tasks) {
  TTaskFileRead read;
  auto lines = OpenDataFileLines(path, read.code);
  if (!lines) return read;
  read.undefined = ReadTaskBody(*lines, tasks);
  read.code = lines->Error();
  return read;
}

std::string LoadTasks(TTaskList& tasks, const std::string& base) {
  BuildTasks(tasks);
  std::string warning;
  const TTaskFileRead baseline = ReadTaskFile(base + ".TSB", tasks);
  const bool useBaseline = baseline.undefined.empty();
  if (!useBaseline) {
    warning = UnusedBaselineText(base + ".TSB", baseline.undefined);
    BuildTasks(tasks);
  }
  // A damaged class file adds nothing to the reports (the save keeps it aside).
  if (!ReadTaskFile(base + ".TSK", tasks).undefined.empty()) {
    BuildTasks(tasks);
    if (useBaseline) ReadTaskFile(base + ".TSB", tasks);
  }
  return warning;
}

namespace {

// Renames the file to path + ".1", ".2", ... whichever is free first.
int KeepAside(const std::string& path, std::string& aside) {
  constexpr int kMaxAside = 999;
  int rc = kDosAccessDenied;
  for (int n = 1; n <= kMaxAside; ++n) {
    aside = path + "." + std::to_string(n);
    bool taken = false;
    rc = RenameWithoutReplacing(path, aside, taken);
    if (!taken) return rc;
  }
  return rc;
}

}  // namespace

int SaveTasks(TTaskList& tasks, const TPerfRecord& record, const std::string& dataDirectory,
              const std::string& base, TDataFileFailure* failure, std::string* notice) {
  TLockFile lock;
  const std::string lockPath = dataDirectory + "TASK.SEM";
  const int locked = AcquireLockFile(lock, lockPath);
  if (locked != 0) return Failed(failure, lockPath, locked, TFailedStep::Lock);
  const std::string path = base + ".TSK";
  BuildTasks(tasks);
  const TTaskFileRead read = ReadTaskFile(path, tasks);
  // A file that could not be read whole is never rewritten.
  if (read.code != 0 && read.code != kDosFileNotFound) {
    return Failed(failure, path, read.code, TFailedStep::Read);
  }
  // One that names a task no longer defined is kept aside, and the class
  // starts afresh instead of every later run ending on it.
  if (!read.undefined.empty()) {
    std::string aside;
    const int kept = KeepAside(path, aside);
    if (kept != 0) return Failed(failure, path, kept, TFailedStep::Write);
    BuildTasks(tasks);
    if (notice != nullptr) *notice = DamagedTaskFileText(path, aside, read.undefined);
  }
  for (TTask& task : tasks) AddRunToHistogram(record, task);
  const int rc = RewriteDataFile(path, FormatTaskFile(tasks));
  lock.Release();
  return rc == 0 ? 0 : Failed(failure, path, rc, TFailedStep::Write);
}

}  // namespace mero
