// Presenting a question (page, question block parse, branches, controls) in
// exercises of 100 and of 100,000 labels: the cost must follow the question's
// own tags, not the size of the exercise.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/bridge.h"
#include "engine/present_label.h"
#include "engine/question_context.h"
#include "engine/variable_tags.h"
#include "services/fatal.h"
#include "exercise/label_store.h"
#include "exercise/lesson_variables.h"
#include "exercise/text_page.h"

namespace mero {
namespace {

// A front end that shows nothing; the pending page is dropped with each page.
class SilentBridge : public TBridge {
 public:
  // Clears the pending page, so one left by an earlier presentation does not carry over.
  void OpenPage() override { SetPendingPage(nullptr); }
  void ClosePage() override {}
  void CloseAllPages() override {}
  void SetPageKind(std::uint8_t) override {}
  // Takes the pending page and drops the result, in place of showing it and waiting for the
  // reader.
  void RunPage() override { TakePendingPage(); }
  // The Ask functions return at once without an answer, so PresentLabel is not held up by input
  // and the loop can time it.
  void AskFreeText(const std::string&, const std::string&, int, const std::string&, int,
                   const std::string&) override {}
  void AskChoice(const std::string&, const std::string&, int, const std::string&) override {}
  void AskChooseAll(const std::string&, const std::string&, const std::string&,
                    const std::string&, int, const std::string&) override {}
  void SetQuestionButtons(const std::string&) override {}
  // Reports 0 and an empty choice, without having shown a list.
  int PickerResult(TListPicker&, std::string& chosen) override {
    chosen.clear();
    return 0;
  }
  void ClosePicker(TListPicker&) override {}
  void AddOptionKey(const std::string&, const std::string&, OptionKeyProc) override {}
  void OpenLabelWindow(const std::string&, std::uint8_t) override {}
  void SetExitProcedure(ExitProcedure) override {}
  ExitProcedure CurrentExitProcedure() const override { return nullptr; }
  bool InsideExit() const override { return false; }
  void SetInsideExit(bool) override {}
  std::string AskExerciseFile(const std::string&) override { return ""; }

 protected:
  void DisplayPicker(TListPicker&) override {}
};

// Writes an exercise of about `labels` labels: questions of ten labels each
// (text, two responses, hint, give-up, no-match, sub-question, ...).
std::filesystem::path WriteExercise(int labels) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("mero_bench_present_" + std::to_string(labels));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "BIG.TXT";
  // A file from an earlier run is used again on the strength of its name alone. After a change to
  // the text written below, the old file has to be deleted, or the benchmark goes on measuring it.
  if (std::filesystem::exists(file)) return file;
  // Binary mode keeps the \r\n line ends as written on any platform.
  std::ofstream out(file, std::ios::binary);
  // Whole questions of ten labels are written, so 100 gives 10 questions and a remainder below ten
  // is left out.
  for (int q = 1; q <= labels / 10; ++q) {
    const std::string n = ":Q" + std::to_string(q);
    out << n << "\r\nQuestion " << q << ": is the sky blue on a clear day?\r\n";
    out << n << ".Y!\r\nRight.\r\n" << n << ".N\r\nLook again.\r\n";
    out << n << ".HINT\r\nLook up.\r\n" << n << ".GIVEUP\r\nIt is blue.\r\n";
    out << n << ".NOMATCH\r\nPlease choose.\r\n" << n << ".REPEAT\r\nN\r\n";
    // The sub-question -N and its response -N.Y are labels nine and ten.
    out << n << ".END\r\nOn we go.\r\n" << n << "-N\r\nA sub-question.\r\n";
    out << n << "-N.Y\r\n";
  }
  return file;
}

void PresentQuestion(benchmark::State& state) {
  const int labels = static_cast<int>(state.range(0));
  const std::filesystem::path file = WriteExercise(labels);
  SilentBridge bridge;
  // The bridge is registered before anything is presented, since PresentLabel has no bridge
  // argument.
  RegisterBridge(&bridge);
  InitErrorReporting();
  InitLabelStore();
  // The store is set up before the file is opened, and the variables and the question engine are
  // reset after that, so both sizes start from the same state.
  OpenExerciseFileOrFail(file.string());
  ClearVariables();
  SetDefaultVariables();
  ResetQuestionEngine();
  // Takes two neighbours from the middle of the file: :Q5 and :Q6 of 10, or :Q5000 and :Q5001 of
  // 10,000. With fewer than 20 labels the first would be :Q0, which WriteExercise does not write.
  const std::string middle = ":Q" + std::to_string(labels / 20);
  const std::string other = ":Q" + std::to_string(labels / 20 + 1);
  bool flip = false;
  for (auto _ : state) {
    // The two questions take turns, beginning with other, so no iteration presents the label that
    // was presented just before it.
    PresentLabel(flip ? middle : other);
    flip = !flip;
    benchmark::DoNotOptimize(CurrentQuestion().responseCount);
  }
  state.counters["labels"] = labels;
  // Closes the store so that the run with the next size can set it up afresh.
  DoneLabelStore();
  ClearVariables();
}

BENCHMARK(PresentQuestion)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mero
