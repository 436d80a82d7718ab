// Building the task list, reading and composing task files, scoring groups.
#include "records/task_list.h"

#include <algorithm>

#include "exercise/text_helpers.h"
#include "records/perf_file.h"
#include "records/record_text.h"

namespace mero {

namespace {

// Builds the tasks from the exercise's labels, carries their class histograms to and from file
// text, and scores a run on them. BuildTaskList has to run before ReadTaskBody, which takes
// figures only for tasks already in the list. A group is held as label names joined by '|', the
// form GroupStatus splits again to look each label up in the performance record.
void AddLine(std::string& out, const std::string& line) {
  out += line;
  out += "\r\n";
}

void AppendItem(std::string& list, const std::string& item) {
  if (item.empty()) return;
  if (!list.empty()) list += '|';
  list += item;
}

// Keeps empty parts, and an empty text gives one empty part, so callers skip empty items
// themselves.
std::vector<std::string> SplitAt(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = s.find(sep, start);
    if (at == std::string::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

void AddScore(THistogram& histogram, int score, int n) {
  TScoreCount& entry = histogram.FindOrAdd(score, TScoreCount{score, 0});
  entry.runs = AddCount(entry.runs, n);
}

// Turns a bracketed group into its labels joined by '|': "[Q1...Q3,R5]" becomes "Q1|Q2|Q3|R5". A
// range whose first number is above its last adds nothing. Only the first mismatch of names is
// kept in error, and the caller must test error before using the list.
std::string ExpandGroupRange(const std::string& groupText, std::string& error) {
  std::string range = groupText;
  if (!range.empty() && range.front() == '[') range.erase(0, 1);
  if (!range.empty() && range.back() == ']') range.pop_back();
  std::string list;
  for (const std::string& item : SplitAt(range, ',')) {
    const std::size_t dots = item.find("...");
    if (dots == std::string::npos) {
      AppendItem(list, item);
      continue;
    }
    std::string firstText, lastText;
    int first = 0, last = 0;
    SplitTrailingNumber(item.substr(0, dots), firstText, first);
    SplitTrailingNumber(item.substr(dots + 3), lastText, last);
    if (firstText != lastText && error.empty()) {
      error = "\"" + firstText + "\" and \"" + lastText + "\" must be identical";
    }
    // The list is a short string: once full, further labels cannot be held.
    for (int n = first; n <= last && list.size() <= kShortMax; ++n) {
      AppendItem(list, firstText + DecimalText(n));
    }
  }
  return CutShort(list);
}

// An exercise without :CONCEPTS simply has no tasks, but a concept without its .Groups label is an
// error. On an error the tasks built so far stay in the list.
std::string BuildTaskList(const TLabelLines& lines, TTaskList& tasks) {
  std::vector<std::string> concepts;
  if (!lines(":CONCEPTS", concepts)) return {};
  for (const std::string& raw : concepts) {
    const std::string line = TrimSpaces(raw);
    if (line.empty()) continue;
    for (const std::string& item : SplitAt(line, '|')) {
      // The ':' and the capitals make the key that ReadTaskBody looks up, so names in a task file
      // match in either case.
      const std::string name = CapitalsOf(":" + TrimSpaces(item));
      TTask fresh;
      fresh.name = name;
      TTask& task = tasks.FindOrAdd(name, std::move(fresh));
      const std::string groupsLabel = task.name + ".Groups";
      std::vector<std::string> groupLines;
      if (!lines(groupsLabel, groupLines)) {
        return "The label " + groupsLabel + " does not exist.";
      }
      for (const std::string& rawGroups : groupLines) {
        const std::string groups = TrimSpaces(rawGroups);
        if (groups.empty()) continue;
        for (const std::string& groupText : SplitAt(groups, '|')) {
          std::string error;
          const std::string group = ExpandGroupRange(TrimSpaces(groupText), error);
          if (!error.empty()) return error;
          if (group.empty()) continue;
          // A group listed twice is kept once; otherwise TaskScore would count it twice and the
          // task would seem to have more groups.
          if (std::find(task.groups.begin(), task.groups.end(), group) == task.groups.end()) {
            task.groups.push_back(group);
          }
        }
      }
    }
  }
  return {};
}

// Starts at the task count, so the header line that FormatTaskFile writes must have been read
// already. Scores are added to the histograms as they stand, not put in their place. A text that
// ends early gives no error and keeps what was read; an unknown task stops the reading with a
// message, and the figures added before it stay.
std::string ReadTaskBody(TLineSource& in, TTaskList& tasks) {
  std::string line;
  if (!in.ReadLine(line)) return {};
  const int count = ItemCountOfDigits(line);
  for (int t = 0; t < count; ++t) {
    std::string name;
    if (!in.ReadLine(name)) return {};
    TTask* task = tasks.Find(CapitalsOf(name));
    if (task == nullptr) return "The task " + name + " is not defined.";
    if (!in.ReadLine(line)) return {};
    const int entries = ItemCountOfDigits(line);
    for (int h = 0; h < entries; ++h) {
      std::string score, runs;
      if (!in.ReadLine(score) || !in.ReadLine(runs)) return {};
      AddScore(task->histogram, NumberOfDigits(score), NumberOfDigits(runs));
    }
  }
  return {};
}

// Writes the lines in the order ReadTaskBody takes them: a task :LOOPS with 3 runs at score 2
// gives ":LOOPS", "1" for its one entry, then "2" and "3".
std::string FormatTaskFile(const TTaskList& tasks) {
  std::string out;
  AddLine(out, kPerfHeader);
  AddLine(out, DecimalText(static_cast<long>(tasks.Count())));
  for (const TTask& task : tasks) {
    AddLine(out, task.name);
    AddLine(out, DecimalText(static_cast<long>(task.histogram.Count())));
    for (const TScoreCount& entry : task.histogram) {
      AddLine(out, DecimalText(entry.score));
      AddLine(out, DecimalText(entry.runs));
    }
  }
  return out;
}

// One wrong label makes the whole group wrong, while unanswered labels are passed over: Q1 right
// and Q2 unanswered is Right, Q1 right and Q2 wrong is Wrong.
TGroupStatus GroupStatus(const TPerfRecord& record, const std::string& group) {
  TGroupStatus status = TGroupStatus::NotAnswered;
  for (const std::string& label : SplitAt(group, '|')) {
    const TPerfLabel* found = FindLabel(record, ":" + label);
    if (found == nullptr || found->thisRun.Empty()) continue;
    // Only the run's first entry for the label decides; later entries do not change the status.
    if (found->thisRun[0].points <= 0) return TGroupStatus::Wrong;
    status = TGroupStatus::Right;
  }
  return status;
}

TTaskScore TaskScore(const TPerfRecord& record, const TTask& task) {
  TTaskScore score;
  for (const std::string& group : task.groups) {
    const TGroupStatus status = GroupStatus(record, group);
    if (status == TGroupStatus::NotAnswered) continue;
    ++score.answered;
    if (status == TGroupStatus::Right) ++score.right;
  }
  return score;
}

// Stores the plain number of groups right, not the projected score: 3 right of 4 answered in a
// task of 5 counts under 3. A run that answered no group is left out, so it does not pull the
// class mean down.
void AddRunToHistogram(const TPerfRecord& record, TTask& task) {
  const TTaskScore score = TaskScore(record, task);
  if (score.answered > 0) AddScore(task.histogram, score.right, 1);
}

}  // namespace mero
