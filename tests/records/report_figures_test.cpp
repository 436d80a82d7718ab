// Report figures: the performance summary and its variables, task statistics,
// percentile ranks, the comparison word and the two-decimal texts.
#include "records/report_figures.h"

#include <gtest/gtest.h>

#include <map>

#include "records/record_text.h"

namespace mero {
namespace {

// Checks the arithmetic that leads from recorded answers to the figures and texts of a report. The
// summary and task tests fill a performance record, let the statistics be worked out from it and
// compare both the numbers and the variables made from them. Class data goes in through AddEntry
// and AddScore, the present run through RecordAnswer, and the expected values hold only while the
// two are kept apart. AsMap lets a variable be looked up by name, whatever its place in the list.
std::map<std::string, std::string> AsMap(const std::vector<TReportVariable>& vars) {
  std::map<std::string, std::string> m;
  for (const auto& v : vars) m[v.name] = v.value;
  return m;
}

TEST(ReportFigures, PerformanceSummaryAgainstTheClass) {
  TPerfRecord record;
  // Q1: class ratio 0.5, right now; Q2: class ratio 0.8, wrong now; Q3: no class data, right.
  AddEntry(FindOrAddLabel(record, ":Q1").totals, "Y", 1, 1);
  AddEntry(FindOrAddLabel(record, ":Q1").totals, "N", 1, 0);
  AddEntry(FindOrAddLabel(record, ":Q2").totals, "Y", 4, 1);
  AddEntry(FindOrAddLabel(record, ":Q2").totals, "N", 1, 0);
  FindOrAddLabel(record, ":Q9");  // class data, not answered now
  RecordAnswer(record, ":Q1", "Y", 1);
  RecordAnswer(record, ":Q2", "N", 0);
  RecordAnswer(record, ":Q3", "Y", 2);
  const TPerformanceSummary s = PerformanceSummary(record);
  EXPECT_EQ(s.answered, 3);
  EXPECT_EQ(s.right, 2);
  // Q1 and Q2 bring in their class ratios, 0.5 and 0.8; Q3 has no class data and accounts for the
  // remaining 0.5. Q9 adds nothing, since it was not answered in this run.
  EXPECT_DOUBLE_EQ(s.expected, 1.8);
  const auto vars = AsMap(PerformanceVariables(s));
  EXPECT_EQ(vars.at("QC"), "3");
  EXPECT_EQ(vars.at("CC"), "2");
  EXPECT_EQ(vars.at("CR%"), "66.67%");
  EXPECT_EQ(vars.at("CCR%"), "1.80");
  // The expected 1.8 out of 3 answered questions is 60 percent; CR% above is the same division
  // with the 2 right ones.
  EXPECT_EQ(vars.at("C%"), "60.00%");
}

TEST(ReportFigures, ClassRightRatioTable) {
  struct Case {
    std::vector<std::pair<int, int>> entries;  // count, points
    double ratio;
  };
  const Case cases[] = {
      {{}, 0.0},
      {{{3, 1}, {1, 0}}, 0.75},
      {{{0, 1}, {0, 0}}, 0.0},
      {{{2, 0}}, 0.0},
  };
  for (const Case& c : cases) {
    TPerfEntries totals;
    int k = 0;
    for (auto [count, points] : c.entries) AddEntry(totals, std::to_string(k++), count, points);
    // Entries weigh by their count: 3 answers with a point among 4 give 0.75. A total count of
    // zero must give 0 and not a division by zero.
    EXPECT_DOUBLE_EQ(ClassRightRatio(totals), c.ratio);
  }
}

// Each group is a single question, Q1, Q2 and so on, so right answers and right groups are the
// same number. A histogram pair is a score and the number of class runs that reached it.
TTask TaskWith(int groups, std::vector<std::pair<int, int>> histogram) {
  TTask task;
  task.name = ":T";
  for (int g = 1; g <= groups; ++g) task.groups.push_back("Q" + std::to_string(g));
  for (auto [score, runs] : histogram) AddScore(task.histogram, score, runs);
  return task;
}

TEST(ReportFigures, TaskStatisticsAgainstTheClassHistogram) {
  TPerfRecord record;
  RecordAnswer(record, ":Q1", "Y", 1);
  RecordAnswer(record, ":Q2", "N", 0);
  const TTask task = TaskWith(4, {{1, 2}, {2, 2}, {3, 1}});
  const TTaskStatistics st = TaskStatistics(record, task);
  EXPECT_EQ(st.groupsAnswered, 2);
  EXPECT_EQ(st.groupsRight, 1);
  // One of the 2 answered groups is right, and the same share of all 4 groups projects a score of
  // 2.
  EXPECT_EQ(st.projectedScore, 2);
  EXPECT_EQ(st.classRuns, 5);
  const auto user = AsMap(UserTaskVariables(st));
  EXPECT_EQ(user.at("MS"), "4");
  EXPECT_EQ(user.at("SC"), "2");
  EXPECT_EQ(user.at("US"), "1");
  EXPECT_EQ(user.at("US%"), "50.00%");
  const auto cls = AsMap(ClassTaskVariables(st));
  EXPECT_EQ(cls.at("CS"), "5");
  // The mean is (1*2 + 2*2 + 3*1) / 5 = 1.8, which is 45 percent of 4 groups.
  EXPECT_EQ(cls.at("CMS"), "1.80");
  EXPECT_EQ(cls.at("CS%"), "45.00%");
  // Runs below the projected score count whole and runs equal to it count half: (2 + 2/2) / 5 = 60
  // percent.
  EXPECT_EQ(cls.at("U%"), "60.00");
  EXPECT_EQ(cls.at("compare"), "THE SAME AS");
}

TEST(ReportFigures, TheClassMeanOfALargeClassDoesNotWrap) {
  // 7000 runs of 5 groups right sum to 35000, past 16 bits.
  TPerfRecord record;
  for (int q = 1; q <= 5; ++q) RecordAnswer(record, ":Q" + std::to_string(q), "Y", 1);
  const TTaskStatistics st = TaskStatistics(record, TaskWith(5, {{4, 1000}, {5, 7000}}));
  const auto cls = AsMap(ClassTaskVariables(st));
  EXPECT_EQ(cls.at("CS"), "8000");
  // The mean is (4*1000 + 5*7000) / 8000 = 4.875. Its rounded 4.88 over 5 groups gives 97.60
  // percent, where the exact mean would give 97.50.
  EXPECT_EQ(cls.at("CMS"), "4.88");
  EXPECT_EQ(cls.at("CS%"), "97.60%");  // from the rounded mean
  EXPECT_EQ(cls.at("compare"), "THE SAME AS");
}

TEST(ReportFigures, CompareWordAndPercentiles) {
  struct Case {
    int groups, answered, right;
    std::vector<std::pair<int, int>> histogram;
    const char* compare;
    const char* percentile;
  };
  const Case cases[] = {
      {4, 4, 4, {{1, 3}}, "MORE THAN", "100.00"},
      {4, 4, 0, {{3, 3}}, "LESS THAN", "0.00"},
      {4, 2, 1, {{2, 1}, {3, 1}}, "THE SAME AS", "25.00"},
      {3, 3, 1, {{0, 1}, {1, 1}, {2, 1}}, "THE SAME AS", "50.00"},
  };
  for (const Case& c : cases) {
    TPerfRecord record;
    for (int q = 1; q <= c.answered; ++q) {
      RecordAnswer(record, ":Q" + std::to_string(q), "K", q <= c.right ? 1 : 0);
    }
    // In the third case 1 right of 2 answered projects 2 of 4 groups; against a class mean of 2.5
    // that still reads as the same. Its percentile is half of the one equal run, 0.5 / 2 = 25
    // percent.
    const TTaskStatistics st = TaskStatistics(record, TaskWith(c.groups, c.histogram));
    EXPECT_EQ(CompareText(st), c.compare) << c.groups << "/" << c.right;
    EXPECT_EQ(TwoDecimals(st.percentile), c.percentile) << c.groups << "/" << c.right;
  }
}

TEST(ReportFigures, NoClassRunsAndNothingAnswered) {
  TPerfRecord record;
  const TTaskStatistics none = TaskStatistics(record, TaskWith(3, {{1, 4}}));
  EXPECT_EQ(none.groupsAnswered, 0);
  // With nothing answered there is no share to work out, and -1 marks that apart from a real 0
  // percent.
  EXPECT_EQ(none.runPercent, -1);
  RecordAnswer(record, ":Q1", "Y", 1);
  const TTaskStatistics noClass = TaskStatistics(record, TaskWith(3, {}));
  EXPECT_EQ(noClass.classRuns, 0);
  EXPECT_EQ(noClass.classMean, 0);
  EXPECT_EQ(noClass.percentile, 0);
  EXPECT_EQ(AsMap(UserTaskVariables(noClass)).at("US%"), "100.00%");
}

TEST(ReportFigures, TwoDecimalTextsAndRounding) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{66.666666, "66.67"}, {0, "0.00"}, {-1, "-1.00"}, {1.005, "1.00"},
                        {100, "100.00"},      {-0.001, "0.00"}};
  // 1.005 is stored as a double slightly below that value, so it rounds down. A small negative
  // value must not come out as "-0.00".
  for (const Case& c : cases) EXPECT_EQ(TwoDecimals(c.value), c.text) << c.value;
  EXPECT_EQ(RoundHalfAway(2.5), 3);
  EXPECT_EQ(RoundHalfAway(-2.5), -3);
  EXPECT_EQ(RoundHalfAway(2.4999), 2);
  // The largest double below one half, halves, whole and huge values.
  EXPECT_EQ(RoundHalfAway(0.49999999999999994), 0);
  EXPECT_EQ(RoundHalfAway(0.5), 1);
  EXPECT_EQ(RoundHalfAway(-0.5), -1);
  // This is 2^52 + 1, where doubles are 1 apart: adding 0.5 before cutting off the fraction would
  // end at the next even number.
  EXPECT_EQ(RoundHalfAway(4503599627370497.0), 4503599627370497.0);
  EXPECT_EQ(RoundHalfAway(-1e300), -1e300);
  EXPECT_EQ(RoundHalfAway(6666.5), 6667);
}

}  // namespace
}  // namespace mero
