// Start-up in its fixed order and the opening of the exercises.
#include "engine/startup.h"

#include "engine/bridge.h"
#include "engine/exit_procedures.h"
#include "engine/front_matter.h"
#include "engine/lesson_loop.h"
#include "engine/run_reset.h"
#include "engine/run_state.h"
#include "services/dialogs.h"
#include "services/file_helpers.h"
#include "services/fatal.h"
#include "exercise/label_store.h"
#include "services/random.h"
#include "exercise/text_helpers.h"
#include "platform/dos_clock.h"

namespace mero {

namespace {

constexpr std::size_t kFileNameMax = 79;

bool gRunSeedSet = false;
std::uint32_t gRunSeed = 0;

// input is null for the real environment.
void RunSetUp(const TConfigurationInput* input, const std::vector<std::string>& args) {
  RegisterDialogs(nullptr);  // no boxes until the front end exists
  ResetRun();  // seeds the random source from the clock
  if (gRunSeedSet) SetRandomSeed(gRunSeed);
  Bridge().SetInsideExit(false);
  Bridge().SetExitProcedure(nullptr);
  RunState().startSeconds = ClockSeconds();
  if (input != nullptr) {
    InitConfiguration(*input);
  } else {
    InitConfiguration(args);
  }
}

void OpenSystemFiles() {
  if (!FindAndOpenExerciseFile("QELText")) {
    FatalNotice(
        "QELTEXT.MTX not found. Please log to the drive where the exercise is located (e.g., A:) "
        "and try again.");
  }
  RunState().instructionsAvailable =
      FindAndOpenExerciseFile("ZUVERID") || LabelExists(":_PagingIBM");
}

[[noreturn]] void Run(const TConfigurationInput* input, const std::vector<std::string>& args) {
  TBridge& bridge = Bridge();
  RunSetUp(input, args);
  bridge.StartFrontEnd();
  RegisterDialogs(bridge.FrontEndDialogs());
  OpenSystemFiles();
  ReadMenuSettings();
  bridge.SetExitProcedure(&ShutdownProcedure);
  OpenExercises(args);
  RunFrontMatter();
  RunLessonLoop();
}

}  // namespace

void SetRunSeed(std::uint32_t seed) {
  gRunSeedSet = true;
  gRunSeed = seed;
}

void ClearRunSeed() { gRunSeedSet = false; }

void ReadMenuSettings() {
  if (!FindAndOpenExerciseFile("MEROMENU")) return;
  SetCopyDrives(UpperCase(GetLabelLine(":COPYDRIVES", 1)).substr(0, 52));
  SetShellAllowed(!LabelExists(":NOSHELL"));
  CloseExerciseFile("MEROMENU");
}

std::vector<std::string> ExerciseParameters(const std::vector<std::string>& args) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string p = UpperCase(args[i]);
    if (p == "-MERO") {
      ++i;
      continue;
    }
    if (p.empty() || p[0] == '-') continue;
    names.push_back(p);
  }
  return names;
}

// "c:\\work\\lesson1.txt" gives "LESSON1".
std::string FileBaseName(const std::string& name) {
  std::string base;
  std::string extension;
  SplitExtension(name, base, extension);
  const std::size_t slash = base.find_last_of("\\/:");
  if (slash != std::string::npos) base.erase(0, slash + 1);
  return base.substr(0, 8);
}

void OpenExercises(const std::vector<std::string>& args) {
  std::vector<std::string> names = ExerciseParameters(args);
  if (names.empty()) {
    const std::string chosen = Trim(Bridge().AskExerciseFile(kOpenExerciseTitle)).substr(0, kFileNameMax);
    if (chosen.empty()) ShutdownProcedure();
    names.push_back(chosen);
  }
  for (const std::string& name : names) OpenExerciseFileOrFail(name);
  RunState().lessonFileBase = FileBaseName(names.front());
  const int count = CountLabelLines(":TEXTFILES");
  for (int n = 1; n <= count; ++n) {
    const std::string line = Trim(GetLabelLine(":TEXTFILES", n));
    if (!line.empty()) names.push_back(line);
  }
  for (const std::string& name : names) OpenExerciseFileOrFail(name);
}

void RunProgram(const std::vector<std::string>& args) { Run(nullptr, args); }

void RunProgram(const TConfigurationInput& input) { Run(&input, input.args); }

}  // namespace mero
