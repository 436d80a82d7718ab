// The performance files of an exercise in the data directory: reading the
// baseline and the class file at set-up, and the locked rewrite at the end.
#pragma once

#include <string>

#include "records/perf_record.h"
#include "records/save_failure.h"

namespace mero {

// The exercise name as a file name in the data directory: characters that
// would name another directory or are not allowed in a DOS name become '_'.
// An empty name stands for the lesson's file name (RunState().lessonFileBase).
std::string DataFileBase(const std::string& exerciseName);

// Reads one performance file (plain or scrambled) into the record. 0 when it
// was read whole; 2 when it does not exist; otherwise the code that kept it
// from being read whole (kDosLinkRefused for a link, a failed read).
int ReadPerfFile(const std::string& path, TPerfRecord& record);


// Run set-up: a fresh record (dated today) and, while recording is on and
// the data directory takes new files, the .PTB and .PET files added in.
// Returns the recording switch for the run.
bool LoadPerformance(TPerfRecord& record, const std::string& dataDirectory,
                     const std::string& exerciseName, const std::string& exerciseVersion,
                     bool recording);

// End of the run: under PERF.SEM the .PET file is read again, merged with the
// run's answers and written beside the old file, then renamed over it and
// made read-only. Returns 0, or the result that stopped it (the lock not
// obtained, the file could not be read whole, the write failed: the old
// file is then left as it was), with failure telling which file.
int SavePerformance(TPerfRecord& record, const std::string& dataDirectory,
                    const std::string& exerciseName, const std::string& exerciseVersion,
                    TDataFileFailure* failure = nullptr);

// Rewrites a data file atomically with this text, the new file read-only
// (and readable by the group where the group shares the directory); any
// account that may write the directory replaces it. On failure the old file
// stays as it was; a link there is refused (kDosLinkRefused).
int RewriteDataFile(const std::string& path, const std::string& text);

}  // namespace mero
