// Page composition in exercises of 100 and 100,000 labels: a page that
// includes 200 labels spread over the file, plain lines with segments,
// variables and caret codes, and hypertext lookups in a large dictionary.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "exercise/hypertext.h"
#include "exercise/lesson_variables.h"
#include "exercise/page_composer.h"
#include "exercise/text_buffer.h"
#include "exercise_bench_util.h"

namespace mero::bench {
namespace {

// Times page composition over a generated exercise, and hypertext lookup over a generated
// dictionary. The two composing benchmarks call OpenComposeExercise before their timed loops, then
// build a new TTextPage in each iteration. The lookup benchmark needs no exercise and fills the
// dictionary itself. The open exercise, the variables and the dictionary are shared by the whole
// process.
constexpr int kIncluded = 200;

// Labels :L1 .. :L<labels - 1> of two lines each, and :PAGE including
// kIncluded of them, evenly spread over the file.
std::string ComposeExerciseText(int labels) {
  std::string text;
  for (int n = 1; n < labels; ++n) {
    text += ":L" + std::to_string(n) + "\r\n";
    text += "Label text with ^Bbold^B words, a <VAR> and a|/line break.\r\n";
    text += " A second line joined by a space.\r\n";
  }
  text += ":PAGE\r\n^TThe page\r\n";
  const int step = std::max(1, (labels - 1) / kIncluded);
  // With 100 labels the step is 1 and the numbers wrap after 99, so labels repeat; with 100,000 it
  // is 499 and the last one is :L99302. The modulus needs at least 2 labels.
  for (int k = 0; k < kIncluded; ++k) {
    text += "|:L" + std::to_string(1 + (k * step) % (labels - 1)) + "\r\n";
  }
  return text;
}

void OpenComposeExercise(int labels) {
  // Kept until the process ends, because destroying a TempExercise removes its directory. The
  // library may enter a benchmark function several times to settle the iteration count; the early
  // return spares those calls the set-up.
  static std::map<int, std::unique_ptr<TempExercise>> made;
  static int open = -1;
  if (open == labels) return;
  auto& ex = made[labels];
  if (!ex) ex = std::make_unique<TempExercise>(ComposeExerciseText(labels));
  StartStore();
  FindAndOpenExerciseFile(ex->Name());
  ClearVariables();
  SetAllDefaultVariables();
  SetVariable("VAR", "variable ^Uvalue^U");
  InitHypertext();
  open = labels;
}

void BM_ComposePageOfIncludedLabels(benchmark::State& state) {
  OpenComposeExercise(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    TTextPage page;
    AddPageLine(page, ":PAGE");
    FinishPage(page);
    bytes = page.Length();
    benchmark::DoNotOptimize(page.Text().data());
  }
  state.counters["page_bytes"] = static_cast<double>(bytes);
  // Counts included labels, so the rates of both exercise sizes compare directly.
  state.SetItemsProcessed(state.iterations() * kIncluded);
}
BENCHMARK(BM_ComposePageOfIncludedLabels)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ComposePlainLines(benchmark::State& state) {
  OpenComposeExercise(100);
  for (auto _ : state) {
    TTextPage page;
    for (int n = 0; n < 100; ++n) AddPageLine(page, "Dear <VAR>,|/the ^Bterms^B of <@Y|x> ^S apply.|&a|b");
    benchmark::DoNotOptimize(page.Text().data());
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ComposePlainLines)->Unit(benchmark::kMicrosecond);

void BM_HypertextAtLargeDictionary(benchmark::State& state) {
  InitHypertext();
  const int entries = static_cast<int>(state.range(0));
  for (int n = 0; n < entries; ++n) {
    AddHypertext("term" + std::to_string(n) + " of contract", "|:T" + std::to_string(n));
  }
  AddHypertext("contract", "|:CONTRACT");
  TTextBuffer buffer;
  buffer.Append(std::string_view("the breach of contract is a serious term7 of contract"));
  // Position 48 lies in the last word (45 to 52, counted from 0), which belongs to both "contract"
  // and "term7 of contract".
  for (auto _ : state) benchmark::DoNotOptimize(HypertextAt(buffer, 48));
  InitHypertext();
}
BENCHMARK(BM_HypertextAtLargeDictionary)->Arg(100)->Arg(10000);

}  // namespace
}  // namespace mero::bench
