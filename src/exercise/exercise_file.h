// One open exercise: the path of its compiled file and the label index read
// from it, compiled first when the compiled file is missing, holds no labels
// or is older than the text file.
#pragma once

#include <string>

#include "exercise/label_index.h"

namespace mero {

class TExerciseFile {
 public:
  // Decides whether to compile (packed DOS time stamps, an equal one counts as
  // up to date), compiles when needed and loads the index. Ends the program
  // (ProgramEnd) when neither a usable compiled file nor the text exists, or
  // when it would have to compile and mayCompile is false.
  TExerciseFile(const std::string& textPath, const std::string& compiledPath,
                bool mayCompile = true);

  const std::string& CompiledPath() const { return compiledPath_; }
  const TLabelIndex& Index() const { return index_; }
  TLabelIndex& Index() { return index_; }

 private:
  std::string compiledPath_;
  TLabelIndex index_;
};

}  // namespace mero
