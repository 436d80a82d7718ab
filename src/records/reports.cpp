// Showing the performance and concept reports.
#include "records/reports.h"

#include "engine/bridge.h"
#include "engine/system_labels.h"
#include "exercise/label_store.h"
#include "exercise/lesson_variables.h"
#include "records/report_figures.h"

namespace mero {

namespace {

// Shows the end-of-run pages from the figures of the record and the tasks. Each part of a page
// sets its lesson variables before adding its report label, and ShowPage comes last.
void SetAll(const std::vector<TReportVariable>& variables) {
  for (const TReportVariable& v : variables) SetVariable(v.name, v.value);
}

}  // namespace

void ShowPerformanceReport(const TPerfRecord& record, const std::string& fallback) {
  const TPerformanceSummary summary = PerformanceSummary(record);
  TBridge& bridge = Bridge();
  if (summary.answered <= 0) {
    bridge.ShowPage(fallback);
    return;
  }
  SetAll(PerformanceVariables(summary));
  bridge.AddText(kPerformLabel);
  bridge.ShowPage("");
}

void ShowConceptReports(const TPerfRecord& record, const TTaskList& tasks) {
  TBridge& bridge = Bridge();
  for (const TTask& task : tasks) {
    const TTaskStatistics stats = TaskStatistics(record, task);
    if (stats.groupsAnswered <= 0) continue;
    const std::string detail = task.name + ".detail";
    if (LabelExists(detail)) {
      bridge.AddText(detail);
    } else {
      // The name begins with the ':' that BuildTaskList puts there; substr(1) drops it, so
      // ":LOOPS" is headed "Concept LOOPS".
      bridge.AddText("^TConcept " + task.name.substr(1));
    }
    SetAll(UserTaskVariables(stats));
    bridge.AddText(kUserTaskLabel);
    // Without class runs the mean and percentile are 0 for lack of data, so the class part is left
    // out.
    if (stats.classRuns > 0) {
      SetAll(ClassTaskVariables(stats));
      bridge.AddText(kClassTaskLabel);
    }
    bridge.ShowPage("");
  }
}

}  // namespace mero
