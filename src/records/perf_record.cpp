// The run's performance record: entry lists, labels and the merge for saving.
#include "records/perf_record.h"

#include "records/record_text.h"

namespace mero {

int AddCount(int count, int n) {
  const long sum = static_cast<long>(count) + n;
  if (sum > 32767) return 32767;
  if (sum < -32768) return -32768;
  return static_cast<int>(sum);
}

void AddEntry(TPerfEntries& entries, const std::string& key, int n, int points) {
  const std::string k = CapitalsOf(key);
  TPerfEntry& entry = entries.FindOrAdd(k, TPerfEntry{k, 0, points});
  entry.count = AddCount(entry.count, n);
}

TPerfLabel& FindOrAddLabel(TPerfRecord& record, const std::string& name) {
  const std::string n = CapitalsOf(name);
  TPerfLabel fresh;
  fresh.name = n;
  return record.labels.FindOrAdd(n, std::move(fresh));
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
  for (TPerfLabel& label : record.labels) label.totals.Clear();
}

TPerfEntries MergedEntries(const TPerfLabel& label) {
  TPerfEntries merged;
  for (const TPerfEntry& e : label.thisRun) AddEntry(merged, e.key, e.count, e.points);
  for (const TPerfEntry& e : label.totals) AddEntry(merged, e.key, e.count, e.points);
  return merged;
}

}  // namespace mero
