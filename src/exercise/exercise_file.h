// One open exercise: the path of its compiled file and the label index read
// from it, compiled first when the compiled file is missing, holds no labels
// or is older than the text file.
#pragma once

#include <string>

#include "exercise/label_index.h"
#include "platform/dos_file.h"

namespace mero {

class TExerciseFile {
 public:
  // Decides whether to compile (packed DOS time stamps, an equal one counts as
  // up to date), compiles when needed and loads the index. Ends the program
  // (ProgramEnd) when neither a usable compiled file nor the text exists, or
  // when it would have to compile and mayCompile is false. opened is the
  // compiled file when the caller has it open for reading already.
  TExerciseFile(const std::string& textPath, const std::string& compiledPath,
                bool mayCompile = true, TDosFile opened = {});

  const std::string& CompiledPath() const { return compiledPath_; }
  const TLabelIndex& Index() const { return index_; }
  TLabelIndex& Index() { return index_; }

  // The compiled file, still open after its index was read from it (or not
  // open): the label store takes it as its handle instead of opening it again.
  TDosFile TakeOpenFile() { return std::move(open_); }

 private:
  std::string compiledPath_;
  TLabelIndex index_;
  TDosFile open_;
};

}  // namespace mero
