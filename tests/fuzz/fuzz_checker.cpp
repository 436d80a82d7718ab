// Fuzz target of the lesson checker: any bytes as a lesson text, checked as
// `mero --check` checks it (beside a copy of the system exercise QELTEXT).
// Every finding must name its file and a line of it (or no line), and the
// check must end without an exception.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "check/lesson_checker.h"
#include "fuzz_support.h"

using namespace mero;

namespace {

void CopyQeltextOnce() {
  static bool copied = false;
  if (copied) return;
  copied = true;
  std::ifstream in(std::string(MERO_LESSONS) + "/QELTEXT.TXT", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  if (text.empty()) __builtin_trap();
  fuzz::WriteFile(fuzz::ScratchPath("QELTEXT.TXT"), reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// The lines of the text as the compiler counts them: CR LF, CR or LF end a
// line, and a Ctrl-Z ends the file.
int LineCount(const std::uint8_t* data, std::size_t size) {
  int lines = 1;
  for (std::size_t i = 0; i < size && data[i] != 0x1A; ++i) {
    if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == size || data[i + 1] != '\n'))) ++lines;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 200000) return 0;
  CopyQeltextOnce();
  const std::string lesson = fuzz::ScratchPath("LESSON.TXT");
  std::error_code ignored;
  std::filesystem::remove(fuzz::ScratchPath("LESSON.MTX"), ignored);
  fuzz::WriteFile(lesson, data, size);
  TConfigurationInput config;
  config.currentDirectory = fuzz::ScratchDir() + "/";
  config.programDirectory = fuzz::ScratchDir() + "/";
  config.installDataDirectory = "/nonexistent-mero-data-dir/";
  TCheckReport report;
  CheckExercise(lesson, config, report);
  const int lines = LineCount(data, size);
  for (const TFinding& finding : report.Findings()) {
    if (finding.place.path.empty() || finding.text.empty()) __builtin_trap();
    if (finding.place.path == lesson && (finding.place.line < 0 || finding.place.line > lines)) __builtin_trap();
  }
  return 0;
}
