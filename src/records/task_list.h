// Concept tasks: the task list built from :CONCEPTS and the .Groups labels,
// the class histograms of the task files, and how a run scored on a task.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "records/keyed_list.h"
#include "records/line_source.h"
#include "records/perf_record.h"

namespace mero {

struct TScoreCount {
  int score = 0;  // groups right
  int runs = 0;   // runs with that score
};

using THistogram = TKeyedList<int, TScoreCount>;

struct TTask {
  std::string name;                 // capitals, with its colon
  std::vector<std::string> groups;  // each a bar list of labels without colons
  THistogram histogram;
};

using TTaskList = TKeyedList<std::string, TTask>;

// Adds (score, n) to a histogram: the entry is found or appended with 0 runs.
void AddScore(THistogram& histogram, int score, int n);

// Expands one group description: optional brackets around a comma list;
// an item Q1...Q5 stands for Q1|Q2|Q3|Q4|Q5. On a run whose two texts
// differ, `error` gets the message naming both in double quotes.
std::string ExpandGroupRange(const std::string& groupText, std::string& error);

// Gives the stored lines of a label; false when the label does not exist.
using TLabelLines = std::function<bool(const std::string& label, std::vector<std::string>& lines)>;

// Builds the task list from :CONCEPTS. Returns an empty text on success,
// otherwise the message of the fault (a bad range, a missing .Groups label).
std::string BuildTaskList(const TLabelLines& lines, TTaskList& tasks);

// Reads a task file after its line 1, adding to the histograms. Returns an
// empty text, or the message for a task that the list does not define.
std::string ReadTaskBody(TLineSource& in, TTaskList& tasks);

// The task file as written (line 1, then every task in list order).
std::string FormatTaskFile(const TTaskList& tasks);

enum class TGroupStatus { NotAnswered, Right, Wrong };

// How this run answered the labels of one group.
TGroupStatus GroupStatus(const TPerfRecord& record, const std::string& group);

struct TTaskScore {
  int answered = 0;
  int right = 0;
};

TTaskScore TaskScore(const TPerfRecord& record, const TTask& task);

// Before saving: this run's score joins the histogram when it answered a group.
void AddRunToHistogram(const TPerfRecord& record, TTask& task);

}  // namespace mero
