// Concept tasks: building the list from :CONCEPTS and .Groups, range
// expansion and its faults, group status, histograms and task files.
#include "records/task_list.h"

#include <gtest/gtest.h>

#include <map>

#include "records/temp_dir.h"

namespace mero {
namespace {

using test::CrLf;

// Covers the way of a concept task from its definition in label texts to its saved histogram.
// LinesFrom plays the exercise's labels, from which BuildTaskList makes tasks and groups;
// RecordAnswer then gives the answers that decide a group's status and the score added to a
// histogram. The task file tests read class counts into tasks that are already in the list, since
// the file alone cannot define one. Label keys in the maps must be in capitals, because the lookup
// capitalizes the name it is asked for.
TLabelLines LinesFrom(std::map<std::string, std::vector<std::string>> labels) {
  return [labels](const std::string& label, std::vector<std::string>& lines) {
    std::string key = label;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto it = labels.find(key);
    if (it == labels.end()) return false;
    lines = it->second;
    return true;
  };
}

std::string GroupsOf(const TTask& task) {
  std::string out;
  for (const std::string& g : task.groups) out += "[" + g + "]";
  return out;
}

TEST(TaskList, ExpandsGroupSpecifications) {
  struct Case {
    const char* groupText;
    const char* list;
  };
  const Case cases[] = {
      {"Q1", "Q1"},
      {"[Q1,Q3]", "Q1|Q3"},
      {"[Q2...Q4]", "Q2|Q3|Q4"},
      {"Q1...Q2,Q9", "Q1|Q2|Q9"},
      {"[Q5...Q1]", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    // A range that runs backwards gives an empty list and no message; only differing letters
    // before the numbers are a fault.
    EXPECT_EQ(ExpandGroupRange(c.groupText, error), c.list) << c.groupText;
    EXPECT_EQ(error, "") << c.groupText;
  }
  std::string error;
  ExpandGroupRange("[Q1...X3]", error);
  EXPECT_EQ(error, "\"Q\" and \"X\" must be identical");
  // A huge range is held to 255 characters instead of growing with its numbers.
  EXPECT_LE(ExpandGroupRange("Q1...Q32000", error).size(), 255u);
}

TEST(TaskList, BuildsTasksOnceWithDistinctGroups) {
  TTaskList tasks;
  const auto lines = LinesFrom({
      {":CONCEPTS", {"  hearsay | Motive ", "", "HEARSAY"}},
      {":HEARSAY.GROUPS", {"Q1 | [Q2...Q3]", "  ", "Q1|[Q2,Q3]"}},
      {":MOTIVE.GROUPS", {"Q7"}},
  });
  EXPECT_EQ(BuildTaskList(lines, tasks), "");
  ASSERT_EQ(tasks.Count(), 2u);
  EXPECT_EQ(tasks[0].name, ":HEARSAY");
  // The third groups line adds nothing: Q1 is a repeat, and [Q2,Q3] expands to the same Q2|Q3 as
  // the range [Q2...Q3].
  EXPECT_EQ(GroupsOf(tasks[0]), "[Q1][Q2|Q3]");
  EXPECT_EQ(tasks[1].name, ":MOTIVE");
}

TEST(TaskList, DefinitionFaultsGiveTheirMessages) {
  TTaskList tasks;
  EXPECT_EQ(BuildTaskList(LinesFrom({{":CONCEPTS", {"Alibi"}}}), tasks),
            "The label :ALIBI.Groups does not exist.");
  // The list is emptied so that tasks from the case before cannot affect the next one.
  tasks.Clear();
  EXPECT_EQ(BuildTaskList(LinesFrom({{":CONCEPTS", {"A"}}, {":A.GROUPS", {"[Q1...R2]"}}}),
                          tasks),
            "\"Q\" and \"R\" must be identical");
  tasks.Clear();
  EXPECT_EQ(BuildTaskList(LinesFrom({}), tasks), "");
  EXPECT_TRUE(tasks.Empty());
}

TEST(TaskList, GroupStatusFollowsFirstAnswersInOrder) {
  TPerfRecord record;
  RecordAnswer(record, ":Q1", "Y", 1);
  RecordAnswer(record, ":Q2", "N", 0);
  RecordAnswer(record, ":Q4", "Y", 2);
  RecordAnswer(record, ":Q4", "N", 0);  // a later entry does not count
  FindOrAddLabel(record, ":Q5");        // known from the files, not answered now
  struct Case {
    const char* group;
    TGroupStatus status;
  };
  const Case cases[] = {
      {"Q1|Q3", TGroupStatus::Right},  {"Q3|Q1", TGroupStatus::Right},
      {"Q2|Q1", TGroupStatus::Wrong},  {"Q1|Q2", TGroupStatus::Wrong},
      {"Q3|Q5", TGroupStatus::NotAnswered}, {"q4", TGroupStatus::Right},
  };
  // The first answered question in the group's own order decides. Q3|Q1 skips the unanswered Q3
  // and is right through Q1, while Q2|Q1 is wrong although Q1 was right.
  for (const Case& c : cases) EXPECT_EQ(GroupStatus(record, c.group), c.status) << c.group;
}

TEST(TaskList, HistogramGainsOneRunOnlyWhenAGroupWasAnswered) {
  TTask task;
  task.name = ":T";
  task.groups = {"Q1", "Q2", "Q3"};
  const int scores[] = {2, -1, 2, -1, -1, 3, -1, -1, -1, -1};  // -1: nothing answered
  for (int score : scores) {
    TPerfRecord run;
    // A score of -1 skips the loop and leaves the run without answers; a score of 2 answers Q1 and
    // Q2 right.
    for (int q = 1; q <= score; ++q) RecordAnswer(run, ":Q" + std::to_string(q), "Y", 1);
    AddRunToHistogram(run, task);
  }
  // Only the runs scoring 2, 2 and 3 count; the seven empty runs must not add an entry for score
  // 0.
  ASSERT_EQ(task.histogram.Count(), 2u);
  EXPECT_EQ(task.histogram[0].score, 2);
  EXPECT_EQ(task.histogram[0].runs, 2);
  EXPECT_EQ(task.histogram[1].score, 3);
  EXPECT_EQ(task.histogram[1].runs, 1);
}

TEST(TaskFile, ReadsWritesAndRefusesUndefinedTasks) {
  TTaskList tasks;
  TTask a;
  a.name = ":A";
  tasks.FindOrAdd(":A", a);
  // The body starts after the heading line: one task, then its name, 2 entries, and the pairs
  // score 0 with 3 runs and score 2 with 1 run. The small :a has to find the task :A.
  TTextLines in(CrLf({"1", ":a", "2", "0", "3", "2", "1"}));
  EXPECT_EQ(ReadTaskBody(in, tasks), "");
  EXPECT_EQ(FormatTaskFile(tasks),
            CrLf({"MERO Performance info", "1", ":A", "2", "0", "3", "2", "1"}));
  TTextLines bad(CrLf({"1", ":GHOST", "0"}));
  EXPECT_EQ(ReadTaskBody(bad, tasks), "The task :GHOST is not defined.");
  TTextLines absurd(CrLf({"30000", ":A", "30000", "1"}));
  // A text that ends long before its stated counts is no fault, and reading must stop at its end.
  EXPECT_EQ(ReadTaskBody(absurd, tasks), "");
}

TEST(TaskFile, MoreThan32767TasksAreAllRead) {
  constexpr int kMany = 40000;
  TTaskList tasks;
  std::string body = std::to_string(kMany) + "\r\n";
  for (int i = 0; i < kMany; ++i) {
    TTask task;
    task.name = ":T" + std::to_string(i);
    // Tasks are put in the list first, as reading refuses names it does not find there.
    tasks.FindOrAdd(task.name, task);
    body += task.name + "\r\n1\r\n1\r\n1\r\n";
  }
  TTextLines in(body);
  EXPECT_EQ(ReadTaskBody(in, tasks), "");
  // Looking at the last task shows that the count of 40000 was not cut to a signed 16-bit number.
  EXPECT_EQ(tasks[kMany - 1].histogram.Count(), 1u) << "the last task is read too";
}

}  // namespace
}  // namespace mero
