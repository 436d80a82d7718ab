// The figures of the end-of-run reports.
#include "records/report_figures.h"

#include <cmath>
#include <cstdint>

#include "records/record_text.h"

namespace mero {

// Turns the performance record and a task's histogram into figures, and the figures into name and
// value pairs for the reports. PerformanceSummary sets the run against the class label by label.
// TaskStatistics takes the run's groups from TaskScore, projects them onto the whole task and has
// PercentileRank place the result among the class runs.
double ClassRightRatio(const TPerfEntries& totals) {
  double total = 0;
  double right = 0;
  for (const TPerfEntry& e : totals) {
    total += e.count;
    if (e.points > 0) right += e.count;
  }
  return total > 0 ? right / total : 0.0;
}

TPerformanceSummary PerformanceSummary(const TPerfRecord& record) {
  TPerformanceSummary s;
  for (const TPerfLabel& label : record.labels) {
    if (label.thisRun.Empty()) continue;
    ++s.answered;
    // A label the class has no answers to counts as an even chance: one label with a class ratio
    // of 0.8 and one new label make 1.3 expected of 2.
    s.expected += label.totals.Empty() ? 0.5 : ClassRightRatio(label.totals);
    if (label.thisRun[0].points > 0) ++s.right;
  }
  return s;
}

double PercentileRank(const THistogram& histogram, int score) {
  double total = 0;
  double below = 0;
  for (const TScoreCount& e : histogram) {
    total += e.runs;
    if (e.score < score) below += e.runs;
    // Runs at the score itself count half: with 2 runs at 1, 4 at 2 and 2 at 3, a score of 2 gives
    // (2 + 2) / 8, a rank of 50.
    if (e.score == score) below += e.runs / 2.0;
  }
  if (total <= 0) return 0;
  // Scaled by 10000 and divided by 100 to keep two decimals of a percentage: 1 of 3 becomes 3333,
  // then 33.33.
  return RoundHalfAway(below / total * 10000) / 100;
}

TTaskStatistics TaskStatistics(const TPerfRecord& record, const TTask& task) {
  TTaskStatistics st;
  st.groups = static_cast<int>(task.groups.size());
  long runs = 0;
  // Each entry's score and runs are 16-bit, as the files hold them; their
  // sum over a large class is not (7000 runs of 5 groups right).
  long scoreSum = 0;
  for (const TScoreCount& e : task.histogram) {
    runs += e.runs;
    scoreSum += static_cast<long>(e.score) * e.runs;
  }
  st.classRuns = static_cast<int>(runs);
  if (runs > 0) {
    st.classMean = RoundHalfAway(static_cast<double>(scoreSum) / runs * 100) / 100;
    if (st.groups > 0) {
      st.classMeanPercent = RoundHalfAway(st.classMean / st.groups * 10000) / 100;
    }
  }
  const TTaskScore score = TaskScore(record, task);
  st.groupsAnswered = score.answered;
  st.groupsRight = score.right;
  if (score.answered > 0) {
    st.runPercent =
        RoundHalfAway(static_cast<double>(score.right) / score.answered * 10000) / 100;
  }
  if (score.answered > 0 && runs > 0) {
    // Scales the run up to all groups of the task, since it may have answered only some: 2 right
    // of 3 answered in a task of 5 is 3.33, kept as 3.
    st.projectedScore = static_cast<int>(
        RoundHalfAway(static_cast<double>(st.groups) * score.right / score.answered));
    st.percentile = PercentileRank(task.histogram, st.projectedScore);
  }
  return st;
}

std::string CompareText(const TTaskStatistics& st) {
  if (st.groupsAnswered <= 0) return "THE SAME AS";
  // Rounded before the mean is taken off: a projection of 3.33 counts as 3, and against a mean of
  // 3.8 the difference of -0.8 still reads as the same.
  const double projected =
      RoundHalfAway(static_cast<double>(st.groupsRight) / st.groupsAnswered * st.groups);
  const double difference = projected - st.classMean;
  if (std::fabs(difference) < 1) return "THE SAME AS";
  return difference < 0 ? "LESS THAN" : "MORE THAN";
}

std::vector<TReportVariable> PerformanceVariables(const TPerformanceSummary& s) {
  // A double, so that 2 right of 3 gives 66.67 and not 0; without answers 0 / 0 is not finite,
  // which TwoDecimals writes as 0.00.
  const double answered = s.answered;
  return {
      {"QC", DecimalText(s.answered)},
      {"CC", DecimalText(s.right)},
      {"CR%", TwoDecimals(s.right / answered * 100) + "%"},
      {"CCR%", TwoDecimals(s.expected)},
      {"C%", TwoDecimals(s.expected / answered * 100) + "%"},
  };
}

std::vector<TReportVariable> UserTaskVariables(const TTaskStatistics& st) {
  return {
      {"MS", DecimalText(st.groups)},
      {"SC", DecimalText(st.groupsAnswered)},
      {"US", DecimalText(st.groupsRight)},
      {"US%", TwoDecimals(st.runPercent) + "%"},
  };
}

std::vector<TReportVariable> ClassTaskVariables(const TTaskStatistics& st) {
  return {
      {"CS", DecimalText(st.classRuns)},
      {"CMS", TwoDecimals(st.classMean)},
      {"CS%", TwoDecimals(st.classMeanPercent) + "%"},
      {"compare", CompareText(st)},
      {"U%", TwoDecimals(st.percentile)},
  };
}

}  // namespace mero
