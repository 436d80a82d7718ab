// Item analysis for the instructor: the class's first tries of every
// question (how many, the share right at the first try, each answer key with
// its count, share and points, most frequent first) and the histogram of
// every task, from the statistics a run reads; as text with bar charts, or
// as CSV for a spreadsheet.
#pragma once

#include <string>
#include <vector>

#include "records/perf_record.h"
#include "records/task_list.h"

namespace mero {

struct TItemAnswer {
  std::string key;
  int count = 0;
  int points = 0;
  double percent = 0;  // of the question's first tries
};

struct TItemQuestion {
  std::string label;
  int firstTries = 0;
  double facility = 0;  // percent right at the first try, as the reports count it
  std::vector<TItemAnswer> answers;  // most frequent first; ties in file order
};

struct TItemScore {
  int score = 0;  // groups right
  int runs = 0;
  double percent = 0;  // of the task's runs
};

struct TItemTask {
  std::string name;
  int groups = 0;
  int runs = 0;
  double mean = 0;         // groups right on average (CMS)
  double meanPercent = 0;  // of the groups (CS%)
  std::vector<TItemScore> scores;  // every score from 0 to the largest
};

struct TItemAnalysis {
  std::string exerciseName;
  std::string exerciseVersion;
  int runCount = 0;
  std::string date;
  std::vector<std::string> files;  // the statistics files read, in order
  std::vector<TItemQuestion> questions;
  std::vector<TItemTask> tasks;
};

// The analysis of the class totals of record and the histograms of tasks.
TItemAnalysis AnalyseItems(const TPerfRecord& record, const TTaskList& tasks);

// The analysis as text for a terminal, task histograms as bar charts.
std::string ItemReportText(const TItemAnalysis& analysis);

// The same figures as CSV (record,label,key,count,percent,points,groups):
// a header line, then a line per question (count: first tries, percent:
// right at the first try), answer, task (count: runs, percent: the mean's
// share of the groups) and task score (key: groups right).
std::string ItemReportCsv(const TItemAnalysis& analysis);

}  // namespace mero
