// The console bench: label store, configuration, variables and the console.
#include "console/console_bench.h"

#include "engine/bridge.h"
#include "engine/question_context.h"
#include "engine/run_state.h"
#include "services/configuration.h"
#include "services/dialogs.h"
#include "exercise/label_store.h"
#include "exercise/lesson_variables.h"
#include "exercise/text_helpers.h"

namespace mero::console_test {

// Prepares the engine's global state for one test and takes it down again. The constructor points
// the configuration at the temporary site and resets the variables, run state and answers before
// it registers the console. The destructor unregisters the console first, while console_ still
// exists. As this state is shared, benches must not overlap.
TConsoleBench::TConsoleBench(const std::string& input) : in_(input) {
  TConsoleOptions options;
  options.width = 70;
  console_ = std::make_unique<TConsoleFrontEnd>(in_, out_, options);
  TConfigurationInput config;
  config.meroVariable = site_.Dir().string();
  config.currentDirectory = site_.Dir().string();
  config.programDirectory = site_.Dir().string();
  config.installDataDirectory = site_.Dir().string();
  InitConfiguration(config);
  InitLabelStore();
  ClearVariables();
  SetExactCapitals(false);
  ResetRunState();
  ResetQuestionEngine();
  ResetAnswerVariables();
  RegisterBridge(console_.get());
  RegisterDialogs(console_.get());
}

TConsoleBench::~TConsoleBench() {
  RegisterDialogs(nullptr);
  RegisterBridge(nullptr);
  ClearVariables();
  DoneLabelStore();
  DoneConfiguration();
}

void TConsoleBench::Open(const std::string& text) {
  // The file name is fixed, so a second call overwrites the exercise of the first.
  site_.Write("BENCH.TXT", text);
  FindAndOpenExerciseFile("BENCH");
}

}  // namespace mero::console_test
