// The performance files of an exercise in the data directory: reading the
// baseline and the class file at set-up, and the locked rewrite at the end.
#pragma once

#include <string>

#include "records/perf_record.h"

namespace mero {

// The exercise name as a file name in the data directory: characters that
// would name another directory or are not allowed in a DOS name become '_'.
// An empty name stands for the lesson's file name (RunState().lessonFileBase).
std::string DataFileBase(const std::string& exerciseName);

// Reads one performance file (plain or scrambled) into the record. False when
// it cannot be opened.
bool ReadPerfFile(const std::string& path, TPerfRecord& record);

// Run set-up: a fresh record (dated today) and, while recording is on and
// the data directory takes new files, the .PTB and .PET files added in.
// Returns the recording switch for the run.
bool LoadPerformance(TPerfRecord& record, const std::string& dataDirectory,
                     const std::string& exerciseName, const std::string& exerciseVersion,
                     bool recording);

// End of the run: under PERF.SEM the .PET file is read again, merged with the
// run's answers and written beside the old file, then renamed over it and
// made read-only. Returns 0, or the result that stopped it (the lock not
// obtained, the write failed: the old file is then left as it was).
int SavePerformance(TPerfRecord& record, const std::string& dataDirectory,
                    const std::string& exerciseName, const std::string& exerciseVersion);

// Rewrites a data file atomically with this text and gives it the read-only
// attribute; on failure the old file and its attribute stay as they were.
int RewriteDataFile(const std::string& path, const std::string& text);

}  // namespace mero
