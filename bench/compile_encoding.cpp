// Compiling one exercise text of 100,000 labels with an accented letter on
// every line, saved as code page 437 (the reference, read twice as before) and
// as UTF-8 (found out in the first pass, then read once more and decoded):
// the time of the second over the first is the cost of a UTF-8 text.
#include <benchmark/benchmark.h>

#include <string>

#include "exercise/exercise_compiler.h"
#include "exercise_bench_util.h"

namespace mero::bench {
namespace {

std::string WithLetter(const std::string& letter) {
  std::string text = ExerciseText(100000);
  for (std::size_t at = text.find("label"); at != std::string::npos; at = text.find("label", at + 1)) {
    text.replace(at + 3, 1, letter);
  }
  return text;
}

void BM_CompileEncodedExercise(benchmark::State& state) {
  StartStore();
  const std::string text = WithLetter(state.range(0) == 0 ? "\x82" : "\xC3\xA9");
  TempExercise ex(text);
  TSilentCompileProgress progress;
  for (auto _ : state) {
    const std::string failure = CompileExerciseFile(ex.TextPath(), ex.CompiledPath(), progress);
    if (!failure.empty()) state.SkipWithError(failure.c_str());
  }
  state.SetLabel(state.range(0) == 0 ? "code page 437" : "UTF-8");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CompileEncodedExercise)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mero::bench
