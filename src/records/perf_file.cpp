// Reading and composing performance files.
#include "records/perf_file.h"

#include "records/record_text.h"

namespace mero {

namespace {

// Turns the lines of a performance file into a TPerfRecord and back. ReadPerfBody takes name,
// version, run count, date and label count, then for each label its name, entry count and groups
// of key, count and points. FormatPerfFile writes the same order after the header line, so the two
// must change together. What is read lands in totals; what is written is totals merged with
// thisRun.
void AddLine(std::string& out, const std::string& line) {
  out += line;
  out += "\r\n";
}

bool ReadNumber(TLineSource& in, int& n) {
  std::string line;
  if (!in.ReadLine(line)) return false;
  n = NumberOfDigits(line);
  return true;
}

// How many labels or entries follow: read in full, never capped as a count.
bool ReadItemCount(TLineSource& in, int& n) {
  std::string line;
  if (!in.ReadLine(line)) return false;
  n = ItemCountOfDigits(line);
  return true;
}

}  // namespace

void ReadPerfBody(TLineSource& in, TPerfRecord& record) {
  std::string line;
  if (!in.ReadLine(line)) return;
  record.exerciseName = line;
  if (!in.ReadLine(line)) return;
  record.exerciseVersion = line;
  int n = 0;
  if (!ReadNumber(in, n)) return;
  // Two files read into one record sum their runs: 3 from the first and 5 from the second leave 8.
  record.runCount = AddCount(record.runCount, n);
  if (!in.ReadLine(line)) return;
  record.date = line.substr(0, 8);
  int labels = 0;
  if (!ReadItemCount(in, labels)) return;
  std::size_t hint = 0;
  std::string name;
  for (int l = 0; l < labels; ++l) {
    if (!in.ReadLine(name)) return;
    TPerfLabel& label = FindOrAddLabel(record, name, hint);
    int entries = 0;
    if (!ReadItemCount(in, entries)) return;
    std::string key;
    for (int e = 0; e < entries; ++e) {
      int count = 0;
      int points = 0;
      // The entry is added only after its three lines are read, so a file cut after a key leaves
      // no half entry.
      if (!in.ReadLine(key) || !ReadNumber(in, count) || !ReadNumber(in, points)) return;
      AddEntry(label.totals, key, count, points);
    }
  }
}

std::string FormatPerfFile(const TPerfRecord& record) {
  std::string out;
  out.reserve(64 + record.labels.Count() * 48);
  AddLine(out, kPerfHeader);
  AddLine(out, record.exerciseName);
  AddLine(out, record.exerciseVersion);
  AddLine(out, DecimalText(record.runCount));
  AddLine(out, record.date);
  AddLine(out, DecimalText(static_cast<long>(record.labels.Count())));
  TPerfEntries merged;
  for (const TPerfLabel& label : record.labels) {
    AddLine(out, label.name);
    // Merged before the count is written, because shared keys collapse: A, B in thisRun and B, C
    // in totals make 3 entries, not 4.
    MergeEntriesInto(label, merged);
    AddLine(out, DecimalText(static_cast<long>(merged.Count())));
    for (const TPerfEntry& e : merged) {
      AddLine(out, e.key);
      AddLine(out, DecimalText(e.count));
      AddLine(out, DecimalText(e.points));
    }
  }
  return out;
}

}  // namespace mero
