// Loading and saving the performance files.
#include "records/perf_store.h"

#include <sys/stat.h>

#include "engine/run_state.h"
#include "services/file_helpers.h"
#include "platform/atomic_rewrite.h"
#include "platform/dos_clock.h"
#include "platform/dos_path.h"
#include "platform/dos_result.h"
#include "platform/lock_file.h"
#include "platform/safe_open.h"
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

int ReadPerfFile(const std::string& path, TPerfRecord& record) {
  int result = 0;
  auto lines = OpenDataFileLines(path, result);
  if (!lines) return result;
  ReadPerfBody(*lines, record);
  return lines->Error();
}

namespace {

// Reads the .PET file; a missing one gives the record the exercise's identity.
// 0, or the code of a file that is there but could not be read whole.
int ReadClassFile(const std::string& base, TPerfRecord& record, const std::string& name,
                  const std::string& version) {
  const int result = ReadPerfFile(base + ".PET", record);
  if (result != kDosFileNotFound) return result;
  record.exerciseName = name;
  record.exerciseVersion = version;
  return 0;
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
  // A link is refused; one planted after this look is replaced by the rename,
  // never followed. The old file's read-only attribute goes with it.
  if (NamesALink(PosixPathOf(path))) return kDosLinkRefused;
  TAtomicRewrite rewrite;
  int rc = rewrite.Begin(path, true);
  if (rc != 0) return rc;
  // Read-only between runs, set on the new file before it takes the name;
  // readable by the group where the group shares the directory.
  mode_t mode = rewrite.FinalMode() & ~mode_t{0222};
  if (InGroupWritableDirectory(rewrite.TargetPath())) mode |= S_IRGRP;
  rewrite.SetFinalMode(mode);
  rc = rewrite.Write(text);
  if (rc != 0) return rc;
  return rewrite.Commit();
}

int SavePerformance(TPerfRecord& record, const std::string& dataDirectory,
                    const std::string& exerciseName, const std::string& exerciseVersion,
                    TDataFileFailure* failure) {
  TLockFile lock;
  const std::string lockPath = dataDirectory + "PERF.SEM";
  const int locked = AcquireLockFile(lock, lockPath);
  if (locked != 0) return Failed(failure, lockPath, locked, TFailedStep::Lock);
  const std::string base = dataDirectory + DataFileBase(exerciseName);
  ResetTotals(record);
  // A file that could not be read whole is never rewritten.
  const int read = ReadClassFile(base, record, exerciseName, exerciseVersion);
  if (read != 0) return Failed(failure, base + ".PET", read, TFailedStep::Read);
  record.date = DateText();
  record.runCount = AddCount(record.runCount, 1);
  const int rc = RewriteDataFile(base + ".PET", FormatPerfFile(record));
  lock.Release();
  return rc == 0 ? 0 : Failed(failure, base + ".PET", rc, TFailedStep::Write);
}

}  // namespace mero
