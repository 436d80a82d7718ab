// Checking a lesson against compiling it, at 10,000, 100,000 and 1,000,000
// labels and in two shapes: a chain of short questions (each with two
// responses, an end text and a sub-question, chained from :INTRO to :GOODBYE),
// and sections of long pages that include notes with hypertext lists, each
// followed by a question set of a choice, a free-response and a hypertext
// word-list question. Each iteration compiles the text, then checks the
// lesson; the counter check_per_compile is the ratio of the two times
// measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "check/lesson_checker.h"
#include "exercise/exercise_compiler.h"
#include "exercise/label_store.h"
#include "exercise_bench_util.h"

namespace mero::bench {
namespace {

enum Shape { kChain = 0, kSections = 1 };

// Five labels a question, and a .NQ after each thousand: a default next
// label counts only to 32767, so the questions are numbered in blocks
// (:Q1_1 to :Q1_1000, then :Q2_1, ...).
std::string ChainText(int labels) {
  std::string text = ":INTRO\r\nWelcome.\r\n:INTRO.NQ\r\nQ1_1\r\n";
  const int questions = labels / 5;
  for (int q = 0; q < questions; ++q) {
    const std::string name = ":Q" + std::to_string(q / 1000 + 1) + "_" + std::to_string(q % 1000 + 1);
    text += name + "\r\nQuestion " + std::to_string(q + 1) + ": is it wet?|/Think of the sea.\r\n";
    text += name + ".Y!\r\nRight, it is wet.\r\n" + name + ".N\r\n\r\n";
    text += name + ".END\r\nOn to the next question\r\n" + name + "-N\r\nA sub-question page.\r\n";
    if (q + 1 == questions) {
      text += name + ".NQ\r\nGOODBYE\r\n";
    } else if (q % 1000 == 999) {
      text += name + ".NQ\r\nQ" + std::to_string(q / 1000 + 2) + "_1\r\n";
    }
  }
  return text + ":GOODBYE\r\nBye.\r\n";
}

// Sixteen labels a section.
std::string SectionsText(int labels) {
  const int sections = labels / 16;
  std::string text = ":INTRO\r\nWelcome.\r\n:INTRO.NQ\r\nS1\r\n:GLOBAL.HL\r\nWATER|:D1\r\n";
  for (int s = 1; s <= sections; ++s) {
    const std::string n = std::to_string(s);
    const std::string sq = ":S" + n + "Q";
    text += ":S" + n + "\r\n^TSection " + n + "|This page of section " + n + " is long, and it goes on.\r\n";
    for (int line = 0; line < 12; ++line) {
      text += "The sun warms the ^Hwater^H of the sea, and a little of it rises as vapour ";
      text += line % 4 == 0 ? "|:N" + n + "|\r\n" : "into the air.\r\n";
    }
    text += "/|/The clouds carry it over the land.\r\n";
    const std::string next = s == sections ? "GOODBYE" : "S" + std::to_string(s + 1);
    text += ":S" + n + ".NQ\r\nR[S" + n + "Q1...S" + n + "Q3]," + next + "\r\n";
    text += ":N" + n + "\r\n(A note: term " + n + " is explained.)\r\n";
    text += ":N" + n + ".HL\r\nTERM " + n + "|:D" + n + "\r\n";
    text += ":D" + n + "\r\n^TTerm " + n + "|The definition of term " + n + ".\r\n";
    text += sq + "1\r\nIs the sea wet?\r\n" + sq + "1.Y!\r\n^TYes|Right.\r\n" + sq + "1.N\r\n^TNo|Not right.\r\n";
    text += sq + "2\r\nType the word.\r\n" + sq + "2.CHOICES\r\nA:=WET\r\nB:=DRY\r\n";
    text += sq + "2.A!\r\n^TRight|You wrote it.\r\n" + sq + "2.B\r\n^TNo|Not that.\r\n";
    text += sq + "3\r\nLook up the term, then leave the list.\r\n" + sq + "3.LIST\r\n@Term " + n + "\r\n";
    text += sq + "3.HYPERTEXT\r\n" + sq + "3.Y\r\n";
  }
  text += ":GOODBYE\r\nBye.\r\n";
  return text;
}

void BM_CheckAgainstCompile(benchmark::State& state) {
  StartStore();
  const int labels = static_cast<int>(state.range(0));
  TempExercise ex(state.range(1) == kChain ? ChainText(labels) : SectionsText(labels));
  const std::string dir = ex.TextPath().substr(0, ex.TextPath().rfind('/') + 1);
  std::ofstream(dir + "QELTEXT.TXT", std::ios::binary) << ":_Title\r\nTitle\r\n";
  TConfigurationInput config;
  config.currentDirectory = dir;
  config.programDirectory = dir;
  TSilentCompileProgress progress;
  double compileSeconds = 0;
  double checkSeconds = 0;
  int findings = 0;
  long finds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::string failure = CompileExerciseFile(ex.TextPath(), ex.CompiledPath(), progress);
    const auto compiled = std::chrono::steady_clock::now();
    TCheckReport report;
    ResetLabelStoreCounters();
    CheckExercise(ex.TextPath(), config, report);
    const auto checked = std::chrono::steady_clock::now();
    finds += GetLabelStoreCounters().finds;
    if (!failure.empty()) state.SkipWithError(failure.c_str());
    findings += report.Errors() + report.Warnings();
    compileSeconds += std::chrono::duration<double>(compiled - start).count();
    checkSeconds += std::chrono::duration<double>(checked - compiled).count();
  }
  if (findings > 0) state.SkipWithError("the lesson has findings");
  state.counters["check_per_compile"] = compileSeconds > 0 ? checkSeconds / compileSeconds : 0;
  state.counters["compile_ms"] = 1000 * compileSeconds / static_cast<double>(state.iterations());
  state.counters["finds_per_label"] = static_cast<double>(finds) / static_cast<double>(state.iterations()) / labels;
  state.counters["check_ms"] = 1000 * checkSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CheckAgainstCompile)
    ->ArgNames({"labels", "shape"})
    ->ArgsProduct({{10000, 100000, 1000000}, {kChain, kSections}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace mero::bench
