// --report: the exercise opened as a run opens it, its statistics read as
// a run reads them at set-up (.PTB then .PET, .TSB then .TSK).
#include "app/report_command.h"

#include <ostream>

#include "engine/run_reset.h"
#include "engine/startup.h"
#include "exercise/label_store.h"
#include "platform/charset.h"
#include "platform/locale_charset.h"
#include "records/item_analysis.h"
#include "records/perf_store.h"
#include "records/record_text.h"
#include "records/task_store.h"
#include "platform/dos_result.h"
#include "services/configuration.h"
#include "services/fatal.h"
#include "services/io_errors.h"
#include "services/file_helpers.h"
#include "services/program_end.h"

namespace mero {

int ReportCommand(const std::vector<std::string>& exercises, const std::vector<std::string>& engineArgs, bool csv,
                  std::ostream& out, std::ostream& err) {
  if (exercises.empty()) {
    err << "mero: --report needs the name of an exercise\n";
    return 2;
  }
  TItemAnalysis analysis;
  std::string taskFault;
  try {
    ResetRun();
    InitConfiguration(engineArgs);
    OpenExercises(engineArgs);
    const std::string name = GetLabelLine(":ExerciseName", 1).substr(0, 8);
    const std::string base = DataDirectory() + DataFileBase(name);
    TPerfRecord record;
    record.exerciseName = name;
    record.exerciseVersion = GetLabelLine(":ExerciseVersion", 1).substr(0, 8);
    std::vector<std::string> files;
    // A file there that could not be read whole would give wrong figures.
    auto readWhole = [&](const std::string& path, int code) {
      if (code == kDosFileNotFound) return;
      if (code != 0) FatalError(path + " could not be read whole: " + IOErrorText(code));
      files.push_back(path);
    };
    for (const char* extension : {".PTB", ".PET"}) readWhole(base + extension, ReadPerfFile(base + extension, record));
    TTaskList tasks;
    // A task without its groups ends a run only after the statistics are
    // kept, and no run keeps a histogram then: the questions are reported.
    if (LabelExists(":CONCEPTS")) taskFault = TaskDefinitionFault();
    if (LabelExists(":CONCEPTS") && taskFault.empty()) {
      BuildTasks(tasks);
      for (const char* extension : {".TSB", ".TSK"}) {
        const TTaskFileRead read = ReadTaskFile(base + extension, tasks);
        if (!read.undefined.empty()) FatalError(base + extension + ": " + read.undefined);
        readWhole(base + extension, read.code);
      }
    }
    analysis = AnalyseItems(record, tasks);
    analysis.files = files;
    // Nameless, the exercise keeps its figures under its file's name.
    if (analysis.exerciseName.empty()) analysis.exerciseName = DataFileBase(analysis.exerciseName);
    DoneLabelStore();
  } catch (const ProgramEnd& end) {
    // The reason may quote a damaged file (the name of a task it holds).
    err << "mero: " << VisibleText(end.reason) << "\n";
    return 1;
  }
  const std::string text = csv ? ItemReportCsv(analysis) : ItemReportText(analysis);
  out << Cp437ToCharset(text, LocaleCharset());
  if (taskFault.empty()) return 0;
  out.flush();
  const bool stop = taskFault.back() == '.';
  err << "mero: " << VisibleText(taskFault) << (stop ? " " : ". ") << "The tasks are left out of the report.\n";
  return 1;
}

}  // namespace mero
