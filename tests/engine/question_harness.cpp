// Test set-up for the question engine.
#include "engine/question_harness.h"

#include <fstream>
#include <random>

#include "engine/lesson_loop.h"
#include "engine/present_label.h"
#include "engine/question_context.h"
#include "engine/run_reset.h"
#include "engine/run_state.h"
#include "engine/variable_tags.h"
#include "services/fatal.h"
#include "exercise/hypertext.h"
#include "exercise/label_store.h"
#include "exercise/lesson_variables.h"
#include "services/program_end.h"
#include "services/random.h"
#include "exercise/text_helpers.h"

namespace mero::question_test {

// Sets up one test's engine: a randomly named temporary directory, a reset run, default variables,
// a fixed random seed, and the bridge member registered as both front end and dialogs. Open and
// OpenFixture put an exercise in that directory and load it; Run and Parse then drive its labels,
// with the outcome read from the bridge's transcript or the context dump. The question context is
// reached through free functions rather than held here, so harnesses are used one after another,
// not side by side.
QuestionHarness::QuestionHarness() {
  std::random_device rd;
  dir_ = std::filesystem::temp_directory_path() /
         ("mero_questions_" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir_);
  ResetRun();
  SetDefaultVariables();
  SetRandomSeed(1234);
  RegisterBridge(&bridge);
  RegisterDialogs(&bridge);
}

QuestionHarness::~QuestionHarness() {
  RegisterDialogs(nullptr);
  DoneLabelStore();
  DoneHypertext();
  ClearVariables();
  ResetQuestionEngine();
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void QuestionHarness::Open(const std::string& text, const std::string& name) {
  const std::filesystem::path path = dir_ / name;
  std::ofstream out(path, std::ios::binary);
  for (char c : text) {
    // The stream is binary, so the line ends written here reach the file unchanged on every
    // platform.
    if (c == '\n') {
      out << "\r\n";
    } else {
      out << c;
    }
  }
  // Flushes the buffered text to disk before the file is opened for reading.
  out.close();
  OpenExerciseFileOrFail(path.string());
}

void QuestionHarness::OpenFixture(const std::string& name) {
  const std::filesystem::path target = dir_ / name;
  std::filesystem::copy_file(std::filesystem::path(MERO_FIXTURES) / "questions" / name, target);
  OpenExerciseFileOrFail(target.string());
}

std::string QuestionHarness::Run(const std::string& start, int maxSteps) {
  std::string label = start;
  for (int step = 0; step < maxSteps; ++step) {
    bridge.transcript += "@" + label + "\n";
    RunLabel(label);
    // RunLabel has replaced label with the next one by now. The stopping label is logged below but
    // not run: ":Q1", ":Q2", ":RETURN" gives three "@" lines for two labels run.
    if (label == ":GOODBYE" || label.empty() || label == ":RETURN") break;
  }
  bridge.transcript += "@" + label + "\n";
  return label;
}

std::string QuestionHarness::Parse(const std::string& label) {
  PresentLabel(label);
  return DumpQuestionContext(CurrentQuestion());
}

std::string QuestionHarness::RunExpectingError(const std::string& start) {
  try {
    // Only ProgramEnd is turned into text; a ScriptExhausted from the bridge passes through and
    // fails the test.
    Run(start);
  } catch (const ProgramEnd& end) {
    return end.message;
  }
  return "";
}

}  // namespace mero::question_test
