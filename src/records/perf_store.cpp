// Loading and saving the performance files.
#include "records/perf_store.h"

#include "engine/run_state.h"
#include "services/file_helpers.h"
#include "platform/atomic_rewrite.h"
#include "platform/dos_clock.h"
#include "platform/file_info.h"
#include "platform/lock_file.h"
#include "records/data_file_reader.h"
#include "records/perf_file.h"

namespace mero {

std::string DataFileBase(const std::string& exerciseName) {
  // An exercise without :ExerciseName keeps its figures under its file's name,
  // not in one nameless ".PET" shared by every such exercise.
  std::string base = exerciseName.empty() ? RunState().lessonFileBase : exerciseName;
  for (char& c : base) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || std::string_view("/\\:*?\"<>|.").find(c) != std::string_view::npos) c = '_';
  }
  return base;
}

bool ReadPerfFile(const std::string& path, TPerfRecord& record) {
  auto lines = OpenDataFileLines(path);
  if (!lines) return false;
  ReadPerfBody(*lines, record);
  return true;
}

namespace {

// Reads the .PET file; a missing one gives the record the exercise's identity.
void ReadClassFile(const std::string& base, TPerfRecord& record, const std::string& name,
                   const std::string& version) {
  if (ReadPerfFile(base + ".PET", record)) return;
  record.exerciseName = name;
  record.exerciseVersion = version;
}

}  // namespace

bool LoadPerformance(TPerfRecord& record, const std::string& dataDirectory,
                     const std::string& exerciseName, const std::string& exerciseVersion,
                     bool recording) {
  record = TPerfRecord{};
  record.date = DateText();
  if (!recording) return false;
  const std::string base = dataDirectory + DataFileBase(exerciseName);
  if (CanCreateBeside(base) != 0) return false;
  ReadPerfFile(base + ".PTB", record);
  ReadClassFile(base, record, exerciseName, exerciseVersion);
  return true;
}

int RewriteDataFile(const std::string& path, const std::string& text) {
  const bool wasReadOnly = PathExists(path) && PathIsReadOnly(path);
  if (wasReadOnly) SetPathReadOnly(path, false);
  const int rc = RewriteFileAtomically(path, text);
  if (rc != 0) {
    if (wasReadOnly) SetPathReadOnly(path, true);
    return rc;
  }
  SetPathReadOnly(path, true);
  return 0;
}

int SavePerformance(TPerfRecord& record, const std::string& dataDirectory,
                    const std::string& exerciseName, const std::string& exerciseVersion) {
  TLockFile lock;
  const int locked = AcquireLockFile(lock, dataDirectory + "PERF.SEM");
  if (locked != 0) return locked;
  const std::string base = dataDirectory + DataFileBase(exerciseName);
  ResetTotals(record);
  ReadClassFile(base, record, exerciseName, exerciseVersion);
  record.date = DateText();
  record.runCount = AddCount(record.runCount, 1);
  const int rc = RewriteDataFile(base + ".PET", FormatPerfFile(record));
  lock.Release();
  return rc;
}

}  // namespace mero
