// Compiling exercise texts of 1,000 and 100,000 labels, and opening (loading
// the index of) an up-to-date compiled exercise of 100,000 labels.
#include <benchmark/benchmark.h>

#include <string>

#include "exercise/exercise_compiler.h"
#include "exercise_bench_util.h"

namespace mero::bench {
namespace {

void BM_CompileExercise(benchmark::State& state) {
  StartStore();
  const std::string text = ExerciseText(static_cast<int>(state.range(0)));
  TempExercise ex(text);
  TSilentCompileProgress progress;
  for (auto _ : state) {
    const std::string failure = CompileExerciseFile(ex.TextPath(), ex.CompiledPath(), progress);
    if (!failure.empty()) state.SkipWithError(failure.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CompileExercise)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OpenCompiledExercise(benchmark::State& state) {
  StartStore();
  TempExercise ex(ExerciseText(static_cast<int>(state.range(0))));
  FindAndOpenExerciseFile(ex.Name());  // compiles once
  for (auto _ : state) {
    InitLabelStore();
    FindAndOpenExerciseFile(ex.Name());
    // The first prefix query builds the name order.
    benchmark::DoNotOptimize(LabelNamesWithPrefix(":Q1."));
  }
}
BENCHMARK(BM_OpenCompiledExercise)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mero::bench
