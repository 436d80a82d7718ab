// Checking a lesson of 100,000 labels (20,000 questions, each with two
// responses, a hint and a sub-question, chained from :INTRO to :GOODBYE)
// against compiling it: each iteration compiles the text, then checks the
// lesson; the counter check_per_compile is the ratio of the two times
// measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "check/lesson_checker.h"
#include "exercise/exercise_compiler.h"
#include "exercise_bench_util.h"

namespace mero::bench {
namespace {

std::string LessonText(int labels) {
  std::string text = ":INTRO\r\nWelcome.\r\n:INTRO.NQ\r\nQ1\r\n";
  const int questions = labels / 5;
  for (int q = 1; q <= questions; ++q) {
    const std::string name = ":Q" + std::to_string(q);
    text += name + "\r\nQuestion " + std::to_string(q) + ": is it wet?|/Think of the sea.\r\n";
    text += name + ".Y!\r\nRight, it is wet.\r\n" + name + ".N\r\n\r\n";
    text += name + ".HINT\r\nWater is wet.\r\n" + name + "-N\r\nA sub-question page.\r\n";
  }
  text += ":Q" + std::to_string(questions) + ".NQ\r\nGOODBYE\r\n:GOODBYE\r\nBye.\r\n";
  return text;
}

void BM_CheckAgainstCompile(benchmark::State& state) {
  StartStore();
  TempExercise ex(LessonText(static_cast<int>(state.range(0))));
  const std::string dir = ex.TextPath().substr(0, ex.TextPath().rfind('/') + 1);
  std::ofstream(dir + "QELTEXT.TXT", std::ios::binary) << ":_Title\r\nTitle\r\n";
  TConfigurationInput config;
  config.currentDirectory = dir;
  config.programDirectory = dir;
  TSilentCompileProgress progress;
  double compileSeconds = 0;
  double checkSeconds = 0;
  int errors = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::string failure = CompileExerciseFile(ex.TextPath(), ex.CompiledPath(), progress);
    const auto compiled = std::chrono::steady_clock::now();
    TCheckReport report;
    CheckExercise(ex.TextPath(), config, report);
    const auto checked = std::chrono::steady_clock::now();
    if (!failure.empty()) state.SkipWithError(failure.c_str());
    errors += report.Errors();
    compileSeconds += std::chrono::duration<double>(compiled - start).count();
    checkSeconds += std::chrono::duration<double>(checked - compiled).count();
  }
  if (errors > 0) state.SkipWithError("the lesson has errors");
  state.counters["check_per_compile"] = compileSeconds > 0 ? checkSeconds / compileSeconds : 0;
}
BENCHMARK(BM_CheckAgainstCompile)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace mero::bench
