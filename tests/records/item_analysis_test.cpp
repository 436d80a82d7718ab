// Item analysis: answers most frequent first (ties in file order) with their
// shares, the share right at the first try as the reports count it, every
// task score from 0 to the largest drawn as a bar, and CSV fields quoted
// when they hold commas or quotes.
#include "records/item_analysis.h"

#include <gtest/gtest.h>

namespace mero {
namespace {

TPerfRecord Record() {
  TPerfRecord r;
  r.exerciseName = "ITEMS";
  r.exerciseVersion = "2";
  r.runCount = 8;
  r.date = "03/04/26";
  TPerfLabel& q1 = FindOrAddLabel(r, ":Q1");
  AddEntry(q1.totals, "A", 2, 0);
  AddEntry(q1.totals, "B", 5, 10);
  AddEntry(q1.totals, "C", 2, 0);
  AddEntry(q1.totals, "D", 1, 5);
  TPerfLabel& q2 = FindOrAddLabel(r, ":Q2");
  AddEntry(q2.totals, "P(CAT,\"DOG\")", 1, 10);
  AddEntry(q2.totals, "", 3, 0);  // empty free answers that matched no response
  return r;
}

TTaskList Tasks() {
  TTaskList tasks;
  TTask& t = tasks.FindOrAdd(":FACTS", TTask{":FACTS", {"Q1", "Q2", "Q3"}, {}});
  AddScore(t.histogram, 2, 3);
  AddScore(t.histogram, 0, 1);
  return tasks;
}

TEST(ItemAnalysis, AnswersAndShares) {
  const TItemAnalysis a = AnalyseItems(Record(), Tasks());
  ASSERT_EQ(a.questions.size(), 2u);
  const TItemQuestion& q = a.questions[0];
  EXPECT_EQ(q.firstTries, 10);
  EXPECT_DOUBLE_EQ(q.facility, 60.0);  // B and D earn points: 6 of 10
  std::vector<std::string> keys;
  for (const TItemAnswer& answer : q.answers) keys.push_back(answer.key + " " + std::to_string(answer.count));
  EXPECT_EQ(keys, (std::vector<std::string>{"B 5", "A 2", "C 2", "D 1"}));
  EXPECT_DOUBLE_EQ(q.answers[1].percent, 20.0);
  ASSERT_EQ(a.tasks.size(), 1u);
  const TItemTask& t = a.tasks[0];
  EXPECT_EQ(t.runs, 4);
  EXPECT_DOUBLE_EQ(t.mean, 1.5);
  EXPECT_DOUBLE_EQ(t.meanPercent, 50.0);
  ASSERT_EQ(t.scores.size(), 4u);  // 0 to the 3 groups, runs or not
  EXPECT_EQ(t.scores[1].runs, 0);
  EXPECT_DOUBLE_EQ(t.scores[2].percent, 75.0);
}

TEST(ItemAnalysis, TextWithBarCharts) {
  const std::string text = ItemReportText(AnalyseItems(Record(), Tasks()));
  for (const std::string& line : {
           std::string("Item analysis of ITEMS 2: 8 runs recorded, the last on 03/04/26\n"),
           std::string("\n:Q1: 10 first tries, 60.00% right at the first try\n"),
           std::string("      5   50.00%   10 points  B\n"),
           std::string("      1   10.00%    5 points  D\n"),
           std::string("      3   75.00%    0 points  (empty answer)\n"),
           std::string("\nTask :FACTS: 3 groups, 4 runs, 1.50 groups right on average (50.00%)\n"),
           std::string("    0 right |##############                          | 1\n"),
           std::string("    1 right |                                        | 0\n"),
           std::string("    2 right |########################################| 3\n"),
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
  }
}

TEST(ItemAnalysis, CsvForASpreadsheet) {
  const std::string csv = ItemReportCsv(AnalyseItems(Record(), Tasks()));
  for (const std::string& line : {
           std::string("record,label,key,count,percent,points,groups\r\n"),
           std::string("question,:Q1,,10,60.00,,\r\n"),
           std::string("answer,:Q1,B,5,50.00,10,\r\n"),
           std::string("answer,:Q2,\"P(CAT,\"\"DOG\"\")\",1,25.00,10,\r\n"),
           std::string("answer,:Q2,,3,75.00,0,\r\n"),
           std::string("task,:FACTS,,4,50.00,,3\r\n"),
           std::string("score,:FACTS,2,3,75.00,,\r\n"),
       }) {
    EXPECT_NE(csv.find(line), std::string::npos) << line << "in\n" << csv;
  }
}

TEST(ItemAnalysis, CsvNeverTurnsAStudentsTextIntoAFormula) {
  TPerfRecord r = Record();
  TPerfLabel& q3 = FindOrAddLabel(r, ":Q3");
  AddEntry(q3.totals, "=HYPERLINK(\"X\")", 2, 0);  // typed answers that matched nothing
  AddEntry(q3.totals, "@SUM(A1)", 1, 0);
  AddEntry(q3.totals, "-5", 1, 0);
  AddEntry(q3.totals, "RAIN", 1, 10);
  const std::string csv = ItemReportCsv(AnalyseItems(r, Tasks()));
  for (const std::string& line : {
           std::string("answer,:Q3,\"'=HYPERLINK(\"\"X\"\")\",2,"),
           std::string("answer,:Q3,'@SUM(A1),1,"),
           std::string("answer,:Q3,'-5,1,"),
           std::string("answer,:Q3,RAIN,1,20.00,10,"),
       }) {
    EXPECT_NE(csv.find(line), std::string::npos) << line << "in\n" << csv;
  }
}

TEST(ItemAnalysis, NoControlCharacterOfTheFilesReachesTheTerminal) {
  // A typed answer that matched nothing, and a planted file's label and
  // task: escape sequences that would retitle or recolour the terminal.
  TPerfRecord r = Record();
  AddEntry(FindOrAddLabel(r, ":Q1").totals, "\x1B]0;X\x07\x1B[31MRED", 1, 0);
  AddEntry(FindOrAddLabel(r, ":Q\x1B[2J").totals, "\x15 4", 1, 10);
  TTaskList tasks = Tasks();
  tasks.FindOrAdd(":T\x1B[H", TTask{":T\x1B[H", {"Q1"}, {}});
  const TItemAnalysis a = AnalyseItems(r, tasks);
  const std::string text = ItemReportText(a);
  const std::string csv = ItemReportCsv(a);
  for (const std::string& out : {text, csv}) {
    EXPECT_EQ(out.find('\x1B'), std::string::npos) << out;
    EXPECT_EQ(out.find('\x07'), std::string::npos) << out;
    EXPECT_NE(out.find("?]0;X??[31MRED"), std::string::npos) << out;
    EXPECT_NE(out.find(":Q?[2J"), std::string::npos) << out;
    EXPECT_NE(out.find(":T?[H"), std::string::npos) << out;
    EXPECT_NE(out.find("\x15 4"), std::string::npos) << out;  // the paragraph sign stays
  }
}

}  // namespace
}  // namespace mero
