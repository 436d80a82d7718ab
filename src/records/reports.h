// The end-of-run reports: the performance summary page and one page per
// concept task, shown through the report labels with the figures put into
// lesson variables.
#pragma once

#include <string>

#include "records/perf_record.h"
#include "records/task_list.h"

namespace mero {

// Sets QC, CC, CR%, CCR% and C% and shows :_Perform; a run that answered no
// recorded question shows the fallback text instead.
void ShowPerformanceReport(const TPerfRecord& record, const std::string& fallback);

// One page per task that this run answered: the heading (the task's .detail
// label, or "Concept" and its name), :_UserTask, and :_ClassTask when the
// class has runs of the task.
void ShowConceptReports(const TPerfRecord& record, const TTaskList& tasks);

}  // namespace mero
