// Fuzz target of the compiled-file loader: any bytes as a .MTX file without
// its text file, read as an index and then label by label through the store.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "exercise/compiled_file.h"
#include "exercise/exercise_text.h"
#include "services/program_end.h"
#include "fuzz_support.h"

using namespace mero;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 200000) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    TStringByteSource source(bytes);
    TLabelIndex index;
    ReadLabelIndex(source, static_cast<std::int64_t>(bytes.size()), index);
  }
  const std::string compiled = fuzz::ScratchPath("DAMAGED.MTX");
  fuzz::WriteFile(compiled, data, size);
  fuzz::StartClean();
  try {
    if (FindAndOpenExerciseFile(compiled)) fuzz::ReadEveryLabel();
  } catch (const ProgramEnd& end) {
    // A damaged file must end with the clear fatal message, nothing else.
    if (end.kind != ProgramEnd::Kind::Fatal || end.message.empty()) __builtin_trap();
  }
  fuzz::StopClean();
  return 0;
}
