// Fuzz target of the exercise compiler: any text is compiled to a .MTX file,
// whose index is then read back and every label of it read through the store.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "exercise/compiled_file.h"
#include "exercise/exercise_compiler.h"
#include "exercise/exercise_text.h"
#include "services/program_end.h"
#include "fuzz_support.h"

using namespace mero;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 200000) return 0;
  const std::string text = fuzz::ScratchPath("LESSON.TXT");
  const std::string compiled = fuzz::ScratchPath("LESSON.MTX");
  std::remove(compiled.c_str());
  fuzz::WriteFile(text, data, size);
  fuzz::StartClean();
  TSilentCompileProgress progress;
  const std::string message = CompileExerciseFile(text, compiled, progress);
  if (message.empty()) {
    std::ifstream in(compiled, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    TStringByteSource source(bytes);
    TLabelIndex index;
    ReadLabelIndex(source, static_cast<std::int64_t>(bytes.size()), index);
    try {
      if (FindAndOpenExerciseFile(text)) fuzz::ReadEveryLabel();
    } catch (const ProgramEnd&) {
      // A clear fatal end (an exercise without labels) is an allowed outcome.
    }
  }
  fuzz::StopClean();
  return 0;
}
