// Shared set-up of the exercise benchmarks: generated exercise texts of a
// given number of labels in a temporary directory, and a clean label store.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "exercise/compile_progress.h"
#include "services/configuration.h"
#include "services/fatal.h"
#include "services/io_errors.h"
#include "exercise/label_store.h"

namespace mero::bench {

// Questions Q1.. with four tags each (.A, .B, .HINT, -A) and two text lines
// per label: labels = 5 per question.
inline std::string ExerciseText(int labels) {
  std::string text;
  const int questions = labels / 5;
  for (int q = 1; q <= questions; ++q) {
    const std::string name = ":Q" + std::to_string(q);
    for (const char* tag : {"", ".A", ".B", ".HINT", "-A"}) {
      text += name + tag + "\r\n";
      text += "Some text of the label, with a |/ line break and <VAR> in it.\r\n";
      text += "\tA second line, indented by a tab.   \r\n";
    }
  }
  return text;
}

class TempExercise {
 public:
  explicit TempExercise(const std::string& text) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mero-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    std::ofstream(TextPath(), std::ios::binary) << text;
  }
  ~TempExercise() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string TextPath() const { return dir_ + "/LESSON.TXT"; }
  std::string CompiledPath() const { return dir_ + "/LESSON.MTX"; }
  std::string Name() const { return dir_ + "/LESSON"; }

 private:
  std::string dir_;
};

inline void StartStore() {
  InitErrorReporting();
  InitIOErrors();
  TConfigurationInput input;
  input.currentDirectory = "/";
  InitConfiguration(input);
  InitLabelStore();
  SetCompileProgressFactory([] { return std::make_unique<TSilentCompileProgress>(); });
}

}  // namespace mero::bench
