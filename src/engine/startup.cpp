// Start-up in its fixed order and the opening of the exercises.
#include "engine/startup.h"

#include <sys/stat.h>

#include "engine/bridge.h"
#include "engine/exit_procedures.h"
#include "engine/front_matter.h"
#include "engine/lesson_loop.h"
#include "engine/run_reset.h"
#include "engine/run_state.h"
#include "engine/system_labels.h"
#include "services/dialogs.h"
#include "services/file_helpers.h"
#include "services/fatal.h"
#include "exercise/label_store.h"
#include "services/random.h"
#include "exercise/text_helpers.h"
#include "platform/dos_clock.h"
#include "platform/dos_path.h"
#include "services/configuration.h"
#include "services/locate_file.h"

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
      FindAndOpenExerciseFile("ZUVERID") || LabelExists(kInstructionsLabel);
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

namespace {

struct TMenuSettings {
  bool noShell = false;
  std::string copyDrives;
};

// The path of the site file in dir (its compiled or its text form, as the
// exercise search finds it), or "" when dir has none.
std::string MenuFileIn(const std::string& dir) {
  for (const char* name : {"MEROMENU.MTX", "MEROMENU.TXT"}) {
    if (FileExists(dir + name)) return dir + name;
  }
  return {};
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat x, y;
  return stat(PosixPathOf(a).c_str(), &x) == 0 && stat(PosixPathOf(b).c_str(), &y) == 0 &&
         x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// :NOSHELL and line 1 of :COPYDRIVES of that file alone (another open file
// defining them changes nothing); the file is closed again.
TMenuSettings ReadMenuFile(const std::string& name) {
  TMenuSettings menu;
  if (!FindAndOpenExerciseFile(name)) return menu;
  std::vector<std::string> lines;
  menu.noShell = LabelLinesOfFile(name, ":NOSHELL", lines);
  if (LabelLinesOfFile(name, ":COPYDRIVES", lines) && !lines.empty()) menu.copyDrives = lines.front();
  CloseExerciseFile(name);
  return menu;
}

}  // namespace

void ReadMenuSettings() {
  // The site's file: the first of the configuration directory (the current
  // directory when MEROCONF was found there), the program's directory and the
  // installed data directory.
  const bool configHere = ConfigDirectory().empty() && !ConfigurationSearchFailed();
  std::string sitePath = configHere ? MenuFileIn("") : std::string();
  std::string siteDir;
  for (const std::string* dir : {&ConfigDirectory(), &ProgramDirectoryOfRun(), &InstallDataDirectory()}) {
    if (!sitePath.empty()) break;
    if (dir->empty()) continue;
    sitePath = MenuFileIn(*dir);
    siteDir = *dir;
  }
  TMenuSettings site;
  if (!sitePath.empty()) site = ReadMenuFile(siteDir + "MEROMENU");
  // One in the current directory (searched first) may only restrict further:
  // a student who puts a file there never loosens what the site forbids.
  const std::string localPath = MenuFileIn("");
  TMenuSettings local;
  if (!localPath.empty() && (sitePath.empty() || !SameFile(localPath, sitePath))) {
    local = ReadMenuFile(JoinPath(CurrentDirectory(), "MEROMENU"));
  }
  const std::string& drives = site.copyDrives.empty() ? local.copyDrives : site.copyDrives;
  SetCopyDrives(UpperCase(drives).substr(0, 52));
  SetShellAllowed(!site.noShell && !local.noShell);
}

std::vector<std::string> ExerciseParameters(const std::vector<std::string>& args) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& p = args[i];
    if (UpperCase(p) == "-MERO") {
      ++i;
      continue;
    }
    if (p.empty() || p[0] == '-') continue;
    names.push_back(p);  // as written: messages show the name the user gave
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
  const std::size_t named = names.size();
  const int count = CountLabelLines(":TEXTFILES");
  for (int n = 1; n <= count; ++n) {
    const std::string line = Trim(GetLabelLine(":TEXTFILES", n));
    if (!line.empty()) names.push_back(line);
  }
  // What the user named is compiled wherever it is; what an exercise names,
  // only inside the run's own places.
  for (std::size_t i = 0; i < names.size(); ++i) {
    OpenExerciseFileOrFail(names[i], i < named || LiesInTheRunsPlaces(names[i]));
  }
}

bool LiesInTheRunsPlaces(const std::string& name) {
  bool climbs = false;
  std::string part;
  for (const char c : name + "/") {
    if (c != '/' && c != '\\') {
      part += c;
      continue;
    }
    climbs = climbs || part == "..";
    part.clear();
  }
  if (!climbs && !IsAbsoluteDosPath(name)) return true;  // looked for only in those places
  std::string textName;
  std::string compiledName;
  MakeExerciseNames(name, textName, compiledName);
  std::string directory;
  if (!LocateAnyOf({compiledName, textName}, directory)) return true;  // not found: nothing to write
  const std::string full = ExpandPath(JoinPath(directory, textName));
  for (const std::string& place :
       {CurrentDirectory(), ConfigDirectory(), ProgramDirectoryOfRun(), InstallDataDirectory()}) {
    if (place.empty()) continue;
    const std::string prefix = ExpandDirectory(place);
    if (!prefix.empty() && full.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

void RunProgram(const std::vector<std::string>& args) { Run(nullptr, args); }

void RunProgram(const TConfigurationInput& input) { Run(&input, input.args); }

}  // namespace mero
