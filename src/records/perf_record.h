// The run's performance record: for each question label the class's first
// answers read from the performance files and the answers of this run.
#pragma once

#include <string>

#include "records/keyed_list.h"

namespace mero {

// One answer key of a label: how often it was given and the points it earns.
struct TPerfEntry {
  std::string key;  // in capitals
  int count = 0;
  int points = 0;
};

using TPerfEntries = TKeyedList<std::string, TPerfEntry>;

struct TPerfLabel {
  std::string name;     // in capitals, with its colon
  TPerfEntries totals;  // counts read from the files
  TPerfEntries thisRun; // answers recorded during this run
};

struct TPerfRecord {
  std::string exerciseName;
  std::string exerciseVersion;
  int runCount = 0;
  std::string date;  // MM/DD/YY
  TKeyedList<std::string, TPerfLabel> labels;
};

// Counts are 16-bit in the files: additions stop at the largest value
// instead of wrapping to a negative count.
int AddCount(int count, int n);

// Adds (key, n, points) to an entry list: the entry with the key in capitals
// is found or appended with count 0 and these points, then gains n. The
// points of an existing entry stay as they are.
void AddEntry(TPerfEntries& entries, const std::string& key, int n, int points);
// The same for a key already in capitals.
void AddCapitalEntry(TPerfEntries& entries, const std::string& key, int n, int points);

// The label with this name in capitals, appended when missing.
TPerfLabel& FindOrAddLabel(TPerfRecord& record, const std::string& name);
// The same, looking first at position hint (a file read back lists the
// labels in the record's order); hint becomes the position after the label.
TPerfLabel& FindOrAddLabel(TPerfRecord& record, const std::string& name, std::size_t& hint);

// Null when the record has no label of this name (compared in capitals).
const TPerfLabel* FindLabel(const TPerfRecord& record, const std::string& name);

// Adds one first answer of this run.
void RecordAnswer(TPerfRecord& record, const std::string& label, const std::string& key,
                  int points);

// Before the file is read again for saving: run count 0, every label's totals
// emptied, the labels kept in their order.
void ResetTotals(TPerfRecord& record);

// This run's entries, then the totals, added into one list: this run's keys
// first in order of recording, then the file's other keys in file order.
TPerfEntries MergedEntries(const TPerfLabel& label);
// The same into merged (emptied first, its room kept for the next label).
void MergeEntriesInto(const TPerfLabel& label, TPerfEntries& merged);

}  // namespace mero
