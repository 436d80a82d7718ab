// TExerciseFile: the when-to-compile rule and the loading of the index.
#include "exercise/exercise_file.h"

#include <sys/stat.h>

#include <cstdint>

#include "exercise/compiled_file.h"
#include "exercise/exercise_compiler.h"
#include "services/fatal.h"
#include "services/file_helpers.h"
#include "platform/dos_path.h"

namespace mero {

namespace {

// The DOS time stamp has a 2-second grain: a text saved in the same two
// seconds as its compiled file counts as newer when its own time says so, so
// an edit made right after a compile is never run from the stale file.
bool TextSavedAfter(const std::string& textPath, const std::string& compiledPath) {
  struct stat text {};
  struct stat compiled {};
  if (stat(PosixPathOf(textPath).c_str(), &text) != 0) return false;
  if (stat(PosixPathOf(compiledPath).c_str(), &compiled) != 0) return false;
  if (text.st_mtim.tv_sec != compiled.st_mtim.tv_sec) return text.st_mtim.tv_sec > compiled.st_mtim.tv_sec;
  return text.st_mtim.tv_nsec > compiled.st_mtim.tv_nsec;
}

// "site/LES.MTX" gives "site/LES.TXT": the text of a compiled file.
std::string TextBeside(const std::string& compiledPath) {
  std::string base;
  std::string extension;
  SplitExtension(compiledPath, base, extension);
  return compiledPath.substr(0, base.size()) + ".TXT";
}

}  // namespace

TExerciseFile::TExerciseFile(const std::string& textPath, const std::string& compiledPath,
                             bool mayCompile)
    : compiledPath_(compiledPath) {
  auto compile = [&](const std::string& from) {
    if (!mayCompile) {
      FatalError(from + " is not compiled: a file an exercise names outside the lesson's and the "
                 "site's directories is never compiled where it lies. Compile it first with "
                 "mero --compile " + from);
    }
    CompileExercise(from, *this);
  };
  const std::int32_t textTime = FileTimeOf(textPath);
  const std::int32_t compiledTime = FileTimeOf(compiledPath);
  const bool upToDate = compiledTime > textTime ||
                        (compiledTime == textTime &&
                         (textPath == compiledPath_ || !TextSavedAfter(textPath, compiledPath_)));
  if (upToDate && compiledTime != 0) {
    LoadLabelIndex(compiledPath_, index_);
    if (!index_.Empty()) return;
    // Another header, no entries, or an index that does not fit the file:
    // rebuilt from the text when there is one (the .TXT beside a compiled
    // file named itself).
    const std::string rebuildFrom = textPath == compiledPath_ ? TextBeside(compiledPath_) : textPath;
    if (FileTimeOf(rebuildFrom) == 0) {
      FatalError(compiledPath_ + " is not a usable compiled exercise file and " + rebuildFrom +
                 " could not be opened to rebuild it");
    }
    compile(rebuildFrom);
    LoadLabelIndex(compiledPath_, index_);
    return;
  }
  if (textTime == 0) FatalError("Could not open " + textPath);
  compile(textPath);
  LoadLabelIndex(compiledPath_, index_);
}

}  // namespace mero
