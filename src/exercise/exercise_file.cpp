// TExerciseFile: the when-to-compile rule and the loading of the index.
#include "exercise/exercise_file.h"

#include <cstdint>

#include "exercise/compiled_file.h"
#include "exercise/exercise_compiler.h"
#include "exercise/fatal.h"
#include "exercise/file_helpers.h"

namespace mero {

TExerciseFile::TExerciseFile(const std::string& textPath, const std::string& compiledPath)
    : compiledPath_(compiledPath) {
  const std::int32_t textTime = FileTimeOf(textPath);
  const std::int32_t compiledTime = FileTimeOf(compiledPath);
  if (compiledTime >= textTime && compiledTime != 0) {
    LoadLabelIndex(compiledPath_, index_);
    if (!index_.Empty()) return;
    // Another header, no entries, or an index that does not fit the file:
    // rebuilt from the text when there is one.
    if (textTime == 0 || textPath == compiledPath_) {
      FatalError(compiledPath_ + " is not a usable compiled exercise file and " + textPath +
                 " could not be opened to rebuild it");
    }
    CompileExercise(textPath, *this);
    LoadLabelIndex(compiledPath_, index_);
    return;
  }
  if (textTime == 0) FatalError("Could not open " + textPath);
  CompileExercise(textPath, *this);
  LoadLabelIndex(compiledPath_, index_);
}

}  // namespace mero
