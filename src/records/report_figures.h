// The figures of the end-of-run reports: the performance summary against the
// class record, and a run's score on a task against the class histogram.
#pragma once

#include <string>
#include <vector>

#include "records/perf_record.h"
#include "records/task_list.h"

namespace mero {

// Share of the class's first answers that earned points; 0 without answers.
double ClassRightRatio(const TPerfEntries& totals);

struct TPerformanceSummary {
  double expected = 0;  // class-expected right answers
  int right = 0;
  int answered = 0;
};

TPerformanceSummary PerformanceSummary(const TPerfRecord& record);

// Percentile rank of a score among the runs of a histogram (total > 0).
double PercentileRank(const THistogram& histogram, int score);

struct TTaskStatistics {
  int classRuns = 0;
  int groupsRight = 0;
  int groupsAnswered = 0;
  int groups = 0;
  double classMean = 0;
  double classMeanPercent = 0;
  double runPercent = -1;   // -1 when no group was answered
  double percentile = 0;
  int projectedScore = 0;
};

TTaskStatistics TaskStatistics(const TPerfRecord& record, const TTask& task);

// "THE SAME AS", "LESS THAN" or "MORE THAN": the run's projected score
// against the class mean.
std::string CompareText(const TTaskStatistics& stats);

// Lesson variables of the reports, as name and value.
struct TReportVariable {
  std::string name;
  std::string value;
};

std::vector<TReportVariable> PerformanceVariables(const TPerformanceSummary& summary);
std::vector<TReportVariable> UserTaskVariables(const TTaskStatistics& stats);
std::vector<TReportVariable> ClassTaskVariables(const TTaskStatistics& stats);

}  // namespace mero
