// The run's performance record: entry lists, labels and the merge for saving.
#include "records/perf_record.h"

#include "records/record_text.h"

namespace mero {

// Keeps the run's counts per label and answer key in two lists, thisRun for answers recorded now
// and totals for those from the files. RecordAnswer fills the first, the file reader the second
// through FindOrAddLabel and AddEntry, and MergeEntriesInto joins them without altering either.
// Names and keys go through CapitalsOf on the way in, so a difference in case cannot split an
// entry.
int AddCount(int count, int n) {
  const long sum = static_cast<long>(count) + n;
  if (sum > 32767) return 32767;
  if (sum < -32768) return -32768;
  return static_cast<int>(sum);
}

void AddEntry(TPerfEntries& entries, const std::string& key, int n, int points) {
  AddCapitalEntry(entries, CapitalsOf(key), n, points);
}

void AddCapitalEntry(TPerfEntries& entries, const std::string& key, int n, int points) {
  TPerfEntry& entry = entries.FindOrMake(key, [&] { return TPerfEntry{key, 0, points}; });
  entry.count = AddCount(entry.count, n);
}

TPerfLabel& FindOrAddLabel(TPerfRecord& record, const std::string& name) {
  const std::string n = CapitalsOf(name);
  return record.labels.FindOrMake(n, [&] {
    TPerfLabel fresh;
    fresh.name = n;
    return fresh;
  });
}

TPerfLabel& FindOrAddLabel(TPerfRecord& record, const std::string& name, std::size_t& hint) {
  const std::string n = CapitalsOf(name);
  if (hint < record.labels.Count() && record.labels[hint].name == n) return record.labels[hint++];
  TPerfLabel& label = FindOrAddLabel(record, n);
  // The label's distance from the first element is its index, which relies on the list storing
  // labels contiguously; a label found at index 4 sets hint to 5.
  hint = static_cast<std::size_t>(&label - &record.labels[0]) + 1;
  return label;
}

const TPerfLabel* FindLabel(const TPerfRecord& record, const std::string& name) {
  return record.labels.Find(CapitalsOf(name));
}

void RecordAnswer(TPerfRecord& record, const std::string& label, const std::string& key,
                  int points) {
  AddEntry(FindOrAddLabel(record, label).thisRun, key, 1, points);
}

void ResetTotals(TPerfRecord& record) {
  record.runCount = 0;
  // thisRun is left alone, so the run's answers are still there to merge after the file is read
  // again.
  for (TPerfLabel& label : record.labels) label.totals.Clear();
}

TPerfEntries MergedEntries(const TPerfLabel& label) {
  TPerfEntries merged;
  MergeEntriesInto(label, merged);
  return merged;
}

void MergeEntriesInto(const TPerfLabel& label, TPerfEntries& merged) {
  merged.Clear();
  // The keys of both lists are in capitals already.
  for (const TPerfEntry& e : label.thisRun) AddCapitalEntry(merged, e.key, e.count, e.points);
  // Totals come second, so a shared key keeps this run's points: B with count 1 and 5 points, then
  // 7 and 3, gives 8 and 5.
  for (const TPerfEntry& e : label.totals) AddCapitalEntry(merged, e.key, e.count, e.points);
}

}  // namespace mero
