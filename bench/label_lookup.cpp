// Label lookup, line reading and the prefix query in exercises of 100 and
// 100,000 labels, with the full label listing for comparison.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "exercise_bench_util.h"

namespace mero::bench {
namespace {

// One opened exercise per size, kept for all benchmarks of that size.
void OpenExercise(int labels) {
  // The exercises live in a static map until the program ends, so a later benchmark of the same
  // size does not build its text again.
  static std::map<int, std::unique_ptr<TempExercise>> made;
  static int open = -1;
  // The library may call a benchmark function several times to settle its iteration count, and the
  // repeats return here.
  if (open == labels) return;
  auto& ex = made[labels];
  if (!ex) ex = std::make_unique<TempExercise>(ExerciseText(labels));
  StartStore();
  FindAndOpenExerciseFile(ex->Name());
  open = labels;
}

// Steps a linear congruential generator and picks one of labels / 5 questions, so labels must be
// at least 5. The shift drops the low bits, which vary least. From seed 1 the first name is :Q15
// with 100 labels and :Q10655 with 100,000. The callers start at seed 1, so runs visit the same
// sequence.
std::string QuestionName(int labels, std::uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  return ":Q" + std::to_string(1 + (seed >> 8) % static_cast<std::uint32_t>(labels / 5));
}

void BM_LabelExists(benchmark::State& state) {
  const int labels = static_cast<int>(state.range(0));
  OpenExercise(labels);
  std::uint32_t seed = 1;
  for (auto _ : state) {
    // Building the name is part of the timed work, as it is in the other loops that call
    // QuestionName.
    benchmark::DoNotOptimize(LabelExists(QuestionName(labels, seed) + ".hint"));
  }
}
BENCHMARK(BM_LabelExists)->Arg(100)->Arg(100000);

void BM_LabelExistsMissing(benchmark::State& state) {
  OpenExercise(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(LabelExists(":NO-SUCH-LABEL"));
}
BENCHMARK(BM_LabelExistsMissing)->Arg(100)->Arg(100000);

void BM_GetLabelLine(benchmark::State& state) {
  const int labels = static_cast<int>(state.range(0));
  OpenExercise(labels);
  std::uint32_t seed = 1;
  for (auto _ : state) {
    const std::string label = QuestionName(labels, seed);
    // One iteration reads two lines of the same label, so the reported time covers both.
    benchmark::DoNotOptimize(GetLabelLine(label, 1));
    benchmark::DoNotOptimize(GetLabelLine(label, 2));
  }
}
BENCHMARK(BM_GetLabelLine)->Arg(100)->Arg(100000);

void BM_PrefixQuery(benchmark::State& state) {
  const int labels = static_cast<int>(state.range(0));
  OpenExercise(labels);
  std::uint32_t seed = 1;
  for (auto _ : state) {
    // The closing dot keeps the labels of :Q10 out of a query for :Q1.
    benchmark::DoNotOptimize(LabelNamesWithPrefix(QuestionName(labels, seed) + "."));
  }
}
BENCHMARK(BM_PrefixQuery)->Arg(100)->Arg(100000);

// What the prefix query replaces: listing every label and filtering.
void BM_PrefixByFullListing(benchmark::State& state) {
  const int labels = static_cast<int>(state.range(0));
  OpenExercise(labels);
  std::uint32_t seed = 1;
  for (auto _ : state) {
    const std::string prefix = QuestionName(labels, seed) + ".";
    int matches = 0;
    // NextLabelName takes no argument and carries on from the call before, so the walk must begin
    // with FirstLabelName. An empty name ends it.
    for (std::string n = FirstLabelName(); !n.empty(); n = NextLabelName()) {
      if (n.compare(0, prefix.size(), prefix) == 0) ++matches;
    }
    benchmark::DoNotOptimize(matches);
  }
}
BENCHMARK(BM_PrefixByFullListing)->Arg(100)->Arg(100000);

}  // namespace
}  // namespace mero::bench
