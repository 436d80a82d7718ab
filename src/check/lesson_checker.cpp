// Loading an exercise for a check and running the checks in their order:
// the text itself, the walk from :INTRO, hypertext, variables, tasks,
// what nothing reaches, and the answer tests.
#include "check/lesson_checker.h"

#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "check/answer_tests.h"
#include "check/check_context.h"
#include "check/hypertext_check.h"
#include "check/lesson_walk.h"
#include "check/page_traps.h"
#include "check/question_traps.h"
#include "check/source_traps.h"
#include "check/task_check.h"
#include "check/visit_workers.h"
#include "engine/run_reset.h"
#include "engine/system_labels.h"
#include "engine/startup.h"
#include "exercise/compile_progress.h"
#include "exercise/hypertext.h"
#include "exercise/label_store.h"
#include "exercise/text_helpers.h"
#include "platform/dos_path.h"
#include "platform/file_info.h"
#include "services/dialogs.h"
#include "services/file_helpers.h"
#include "services/locate_file.h"
#include "services/program_end.h"

namespace mero {

namespace {

struct TOpened {
  std::string compiledPath;
  std::string textPath;
};

// A compile during the check shows nothing: the check reports the
// characters the text stores as fallbacks itself, each at its line.
class TCheckCompileProgress : public TSilentCompileProgress {
 public:
  void Warn(const std::vector<std::string>&) override {}
};

// Registers the check's bridge and keeps boxes and the compile progress
// quiet for as long as it lives; everything is put back afterwards.
class TQuietRun {
 public:
  explicit TQuietRun(TCheckBridge& bridge)
      : bridge_(HasBridge() ? &Bridge() : nullptr), dialogs_(RegisteredDialogs()) {
    RegisterBridge(&bridge);
    RegisterDialogs(nullptr);
    SetCompileProgressFactory([] { return std::make_unique<TCheckCompileProgress>(); });
  }
  ~TQuietRun() {
    SetCompileProgressFactory(nullptr);
    RegisterDialogs(dialogs_);
    RegisterBridge(bridge_);
  }
  TQuietRun(const TQuietRun&) = delete;
  TQuietRun& operator=(const TQuietRun&) = delete;

 private:
  TBridge* bridge_;
  TDialogs* dialogs_;
};

// LESSON.TXT for LESSON.MTX.
std::string TextBeside(const std::string& compiledPath) {
  std::string base, extension;
  SplitExtension(compiledPath, base, extension);
  return compiledPath.substr(0, base.size()) + ".TXT";
}

// The text was saved after its compiled file, to the nanosecond: the packed
// time's 2-second grain would take an edit right after a compile for none.
bool SavedAfter(const std::string& textPath, const std::string& compiledPath) {
  const TFileStamp text = PathStamp(textPath);
  const TFileStamp compiled = PathStamp(compiledPath);
  if (!text.exists || !compiled.exists) return false;
  if (text.seconds != compiled.seconds) return text.seconds > compiled.seconds;
  return text.nanoseconds > compiled.nanoseconds;
}

class TExerciseLoad {
 public:
  explicit TExerciseLoad(TCheckReport& report) : report_(report) {}

  // Finds and opens name as the label store does (compiling its text only
  // when mayCompile); the compiled path it is open under, or "". A name not
  // found is reported at `at` when at.path is not empty; a file found but
  // not opened at `at` when it is a line (the :TEXTFILES line), else at the
  // file.
  std::string Open(const std::string& name, const TPlace& at, bool checked, bool mayCompile = true) {
    std::string textName, compiledName;
    MakeExerciseNames(name, textName, compiledName);
    std::string directory;
    if (!LocateAnyOf({compiledName, textName}, directory)) {
      const std::string why = WhyNotOpenable({compiledName, textName});
      if (!at.path.empty()) {
        report_.Error(at, (why.empty() ? "Could not find '" + name + "'" : "Could not open '" + name + "': " + why) +
                              ": a run ends here");
      }
      return {};
    }
    const std::string path = JoinPath(directory, textName);
    std::string textPath, compiledPath;
    MakeExerciseNames(path, textPath, compiledPath);
    // A compiled file named itself is read as it is; its lines are those of
    // the text beside it.
    const bool compiledNamed = textPath == compiledPath;
    if (compiledNamed) textPath = TextBeside(compiledPath);
    try {
      OpenExerciseFileOrFail(path, mayCompile);
    } catch (const ProgramEnd& end) {
      // At the :TEXTFILES line that names the file, else at the file itself.
      const std::string& file = FileExists(textPath) ? textPath : compiledPath;
      report_.Error(at.line > 0 ? at : TPlace{PosixPathOf(file), 0}, end.reason);
      unusable_ = true;
      return {};
    }
    if (compiledNamed && SavedAfter(textPath, compiledPath)) {
      report_.Warning(TPlace{PosixPathOf(textPath), 0},
                      "the text is newer than " + PosixPathOf(compiledPath) + ", which a run that names it reads as it "
                      "is: the findings are about the compiled lesson (compile it, or name the text)");
    }
    opened_.push_back(TOpened{compiledPath, textPath});
    if (checked) checked_.push_back(compiledPath);
    return compiledPath;
  }

  // True once a file was found but could not be opened (and said so).
  bool Unusable() const { return unusable_; }

  // The open files in search order with their text lines.
  void Sources(TLabelSources& sources) const {
    for (const std::string& open : OpenExercisePaths()) {
      TSourceEntry entry;
      entry.compiledPath = open;
      for (const TOpened& o : opened_) {
        if (!Names(open, o.compiledPath)) continue;
        if (FileExists(o.textPath)) entry.source = ReadSourceFile(o.textPath);
        break;
      }
      for (const std::string& c : checked_) entry.checked = entry.checked || Names(open, c);
      sources.Add(std::move(entry));
    }
  }

 private:
  // As the label store tells an open file by a compiled name: the name ends
  // the path at the start of a path component.
  static bool Names(const std::string& open, const std::string& compiled) {
    if (open.size() < compiled.size() || open.compare(open.size() - compiled.size(), compiled.size(), compiled) != 0)
      return false;
    if (open.size() == compiled.size()) return true;
    const char before = open[open.size() - compiled.size() - 1];
    return before == '/' || before == '\\' || before == ':';
  }

  TCheckReport& report_;
  std::vector<TOpened> opened_;
  std::vector<std::string> checked_;
  bool unusable_ = false;
};

// QELTEXT or ZUVERID named for a check stands in for the system copy.
bool IsSystemExercise(const std::string& name, const char* system) {
  std::string base, extension;
  SplitExtension(name, base, extension);
  const std::size_t slash = base.find_last_of("\\/:");
  if (slash != std::string::npos) base.erase(0, slash + 1);
  return base == system;
}

// The labels the program shows by name from a system exercise, and where.
struct TSystemLabel {
  const char* label;
  const char* shown;
};
constexpr TSystemLabel kQeltextLabels[] = {
    {kTitleScreenLabel, "the title page"},
    {kAboutLabel, "the page about the lesson runner"},
    {kGoodByeLabel, "the good-bye page"},
    {kExitProgramLabel, "the closing page"},
    {kUsageWarningLabel, "the box when the usage log cannot be written"},
    {kStudentWarningLabel, "the box when the student line cannot be written"},
    {kPerformLabel, "the results page"},
    {kUserTaskLabel, "the task results page"},
    {kClassTaskLabel, "the task results page"},
};
constexpr TSystemLabel kZuveridLabels[] = {{kInstructionsLabel, "the instructions page"}};

// A site's own system exercise that lacks one of them: every run shows the
// banner there instead.
template <std::size_t N>
void CheckSystemLabels(TCheckReport& report, const std::string& path, const TSystemLabel (&labels)[N]) {
  for (const TSystemLabel& system : labels) {
    if (LabelExists(system.label)) continue;
    report.Error(TPlace{path, 0}, std::string("label ") + system.label + " does not exist: " + system.shown +
                                      " shows \"Label \"" + system.label + "\" not found.\"");
  }
}

// As a run opens them: a file named outside the run's places is never
// compiled where it lies. False when one of them could not be opened (each
// such file is reported at its line).
bool OpenTextFiles(TExerciseLoad& load, const TLabelSources& sources) {
  const int count = CountLabelLines(":TEXTFILES");
  std::vector<std::string> names;
  for (int n = 1; n <= count; ++n) names.push_back(Trim(GetLabelLine(":TEXTFILES", n)));
  bool opened = true;
  for (std::size_t n = 0; n < names.size(); ++n) {
    if (names[n].empty()) continue;
    opened = !load.Open(names[n], sources.StoredPlace(":TEXTFILES", static_cast<int>(n) + 1), true,
                        LiesInTheRunsPlaces(names[n]))
                  .empty() &&
             opened;
  }
  return opened;
}

// The names of the checked files' own labels that are not tags, in order.
std::vector<std::string> LibraryLabels(const TLabelSources& sources) {
  std::vector<std::string> labels;
  for (const TSourceEntry& file : sources.Files()) {
    if (!file.checked || !file.source) continue;
    for (const TSourceLabel& label : file.source->labels) {
      if (!LooksLikeText(label.name) && label.name.find('.') == std::string::npos) labels.emplace_back(label.name);
    }
  }
  return labels;
}

// A file with neither :INTRO nor :Q1 is a part of a lesson, unless it is
// plainly meant to run: it has no labels at all, or the front matter only
// a lesson has. A run of it starts at :INTRO and goes on to :Q1, and stops.
void CheckStart(TCheckContext& ctx, const TPlace& named) {
  bool labels = false;
  for (const TSourceEntry& file : ctx.sources.Files()) {
    labels = labels || (file.checked && file.source && !file.source->labels.empty());
  }
  const std::string stops = "a run starts at :INTRO, and without it at :Q1, so it stops after the opening screens with "
                            "\"TAVO expects another question or GOODBYE after this question.\"";
  if (!labels) {
    ctx.report.Error(named, "the exercise has no labels (lines that begin with ':'): " + stops +
                                "; begin the lesson with a line :INTRO and the text of its first page");
  } else if (LabelExists(":EXERCISENAME") || LabelExists(":TITLE") || LabelExists(":TEXTFILES")) {
    ctx.report.Error(named, "the lesson has neither :INTRO nor :Q1: " + stops + "; name its first page :INTRO");
  }
}

// The open files' text lines, read while a helper thread makes the label
// lookups' tables for a lesson large enough for the walk's workers (the
// walk makes them before the workers start otherwise).
void ReadSources(const TExerciseLoad& load, TLabelSources& sources) {
  std::size_t labels = 0;
  for (std::size_t f = 0; f < OpenFileCount(); ++f) labels += LabelEntryCount(f);
  std::exception_ptr failed;
  std::thread prepare;
  if (VisitWorkers(labels) > 0) {
    try {
      prepare = std::thread([&failed] {
        try {
          PrepareLabelLookups();
        } catch (...) {
          failed = std::current_exception();
        }
      });
    } catch (const std::system_error&) {
      // No thread to be had: the walk makes the tables.
    }
  }
  try {
    load.Sources(sources);
  } catch (...) {
    if (prepare.joinable()) prepare.join();
    throw;
  }
  if (prepare.joinable()) prepare.join();
  if (failed) std::rethrow_exception(failed);
}

void CheckOpenedExercise(const std::string& name, const TConfigurationInput& config, TCheckReport& report) {
  TCheckBridge bridge;
  const TQuietRun quiet(bridge);
  ResetRun();
  InitConfiguration(config);
  TExerciseLoad load(report);
  const TPlace named{PosixPathOf(name), 0};
  const bool qeltext = IsSystemExercise(name, "QELTEXT");
  const bool zuverid = IsSystemExercise(name, "ZUVERID");
  if ((qeltext ? load.Open(name, named, true) : load.Open("QELText", {}, false)).empty()) {
    if (!qeltext && !load.Unusable()) {
      report.Error(named, "QELTEXT.MTX not found. Please log to the drive where the exercise is located "
                          "(e.g., A:) and try again.");
    }
    return;
  }
  if (zuverid) {
    if (load.Open(name, named, true).empty()) return;
  } else {
    load.Open("ZUVERID", {}, false);
  }
  if (!qeltext && !zuverid && load.Open(name, named, true).empty()) return;

  TLabelSources sources;
  ReadSources(load, sources);
  sources.Link();
  if (LabelExists(":TEXTFILES")) {
    // A run ends at the start when a part cannot be opened, so it meets
    // nothing of the lesson: labels of that part are not missing, nor are
    // the pages after them unreached.
    if (!OpenTextFiles(load, sources)) {
      DoneLabelStore();
      DoneHypertext();
      return;
    }
    sources.Clear();
    load.Sources(sources);
    sources.Link();
  }
  for (const TSourceEntry& file : sources.Files()) {
    if (file.checked) {
      sources.SetFallback(file.ShownPath());
      break;
    }
  }
  std::vector<std::string> order;
  // The checked files in search order: the system exercises a lesson opens
  // come after them, so that exercises are reported in the order named.
  for (const TSourceEntry& file : sources.Files()) {
    if (file.checked) order.push_back(file.ShownPath());
  }
  report.AddFileOrder(order);

  TCheckContext ctx(report, sources, bridge);
  CheckSourceLines(ctx);
  if (qeltext) CheckSystemLabels(report, order.front(), kQeltextLabels);
  if (zuverid) CheckSystemLabels(report, order.front(), kZuveridLabels);
  TLessonWalk walk(ctx);
  // A run starts at :INTRO, which goes on to :Q1 when it is missing or has
  // no way on; files with neither are parts of lessons or system exercises.
  const bool intro = LabelExists(":INTRO");
  const bool lesson = !qeltext && !zuverid && (intro || ctx.Exists(":Q1"));
  if (!qeltext && !zuverid && !lesson) CheckStart(ctx, named);
  if (lesson) {
    walk.Lesson();
  } else {
    walk.Library(LibraryLabels(sources));
  }
  CheckHypertextLists(ctx);
  CheckWordLists(ctx, walk.WordLists());
  CheckVariableTags(ctx, walk.Questions());
  CheckTasks(ctx);
  CheckJoinedSegments(ctx);
  if (lesson) CheckAuthorVariables(ctx);
  ReportUnreadTags(ctx);
  if (lesson) CheckUnreached(ctx, intro ? ":INTRO" : ":Q1 (there is no :INTRO, so a run starts there)");
  RunAnswerTests(ctx);
  DoneLabelStore();
  DoneHypertext();
}

}  // namespace

// A fault that ends a run of the lesson while it is checked (a damaged
// compiled file met as its lines are read) is an error of that exercise;
// the findings of the others are kept.
void CheckExercise(const std::string& name, const TConfigurationInput& config, TCheckReport& report) {
  try {
    CheckOpenedExercise(name, config, report);
  } catch (const ProgramEnd& end) {
    if (end.kind == ProgramEnd::Kind::Normal) throw;
    report.Error(TPlace{PosixPathOf(name), 0}, end.reason.empty() ? end.message : end.reason);
    DoneLabelStore();
    DoneHypertext();
  }
}

}  // namespace mero
