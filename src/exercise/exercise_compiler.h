// The exercise compiler: two passes over an exercise text file write its
// compiled file (header, index, stored lines) beside it, through a temporary
// file renamed into place, so a failed compile leaves no partial file.
#pragma once

#include <string>

#include "exercise/compile_progress.h"

namespace mero {

class TExerciseFile;

// Compiles textPath into compiledPath, showing progress. Returns "" on
// success, else the whole error message (for example "Error 101-Disk is
// full, while compiling LESSON.TXT, Cannot write MTX file"); then the old
// compiled file, if any, is untouched. Never ends the program itself.
std::string CompileExerciseFile(const std::string& textPath, const std::string& compiledPath,
                                TCompileProgress& progress);

// The compile of an exercise being opened: writes file's compiled path with
// the display of MakeCompileProgress; on failure FatalError with the message.
// On return file's index is empty (the caller loads it again).
void CompileExercise(const std::string& textPath, TExerciseFile& file);

struct CompileOutcome {
  bool ok = false;
  std::string compiledPath;  // where it was written
  std::string message;       // why it failed
};

// For --compile: finds the named exercise's text file (LocateFile) and
// compiles it now, whatever the time stamps. Leaves the label store alone.
CompileOutcome CompileExerciseNow(const std::string& name);

}  // namespace mero
