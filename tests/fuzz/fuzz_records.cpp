// Fuzz target of the data-file readers: the first byte picks the reader
// (performance file, task file, a data file opened by its header, a record
// file read line by line); the rest is the file. A performance or task file
// read and written again must read back to the same text.
#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "records/data_file_reader.h"
#include "records/line_source.h"
#include "records/perf_file.h"
#include "records/perf_record.h"
#include "records/record_dump.h"
#include "records/record_file.h"
#include "records/task_list.h"
#include "fuzz_support.h"

using namespace mero;

namespace {

// The body of a written file: everything after its first line.
std::string AfterFirstLine(const std::string& text) {
  const std::size_t end = text.find("\r\n");
  return end == std::string::npos ? std::string() : text.substr(end + 2);
}

void PerfFile(const std::string& body) {
  TTextLines in(body);
  TPerfRecord record;
  ReadPerfBody(in, record);
  const std::string once = FormatPerfFile(record);
  TTextLines again(AfterFirstLine(once));
  TPerfRecord second;
  ReadPerfBody(again, second);
  if (FormatPerfFile(second) != once) __builtin_trap();
}

TTaskList SomeTasks() {
  const std::map<std::string, std::vector<std::string>> labels = {
      {":CONCEPTS", {"Facts | Motive|alibi"}},
      {":FACTS.GROUPS", {"Q1 | [Q2...Q3]"}},
      {":MOTIVE.GROUPS", {"Q9"}},
      {":ALIBI.GROUPS", {"[Q4,Q5]"}},
  };
  TTaskList tasks;
  BuildTaskList(
      [&labels](const std::string& label, std::vector<std::string>& lines) {
        auto it = labels.find(label);
        if (it == labels.end()) return false;
        lines = it->second;
        return true;
      },
      tasks);
  return tasks;
}

void TaskFile(const std::string& body) {
  TTaskList tasks = SomeTasks();
  TTextLines in(body);
  if (!ReadTaskBody(in, tasks).empty()) return;
  const std::string once = FormatTaskFile(tasks);
  TTaskList second = SomeTasks();
  TTextLines again(AfterFirstLine(once));
  if (!ReadTaskBody(again, second).empty()) __builtin_trap();
  if (FormatTaskFile(second) != once) __builtin_trap();
}

void OpenedByHeader(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::ScratchPath("DATA.PET");
  fuzz::WriteFile(path, data, size);
  int result = 0;
  if (auto lines = OpenDataFileLines(path, result)) {
    std::string line;
    for (int n = 0; n < 100000 && lines->ReadLine(line); ++n) {
      if (line.size() > 255) __builtin_trap();
    }
  }
  std::ostringstream out;
  std::ostringstream errors;
  PrintRecordFile(path, out, errors);
}

void RecordLines(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::ScratchPath("STUDENT.DAT");
  fuzz::WriteFile(path, data, size);
  TRecordFile file;
  std::string header;
  std::uint8_t kind = 0;
  if (file.OpenRecordFile(path, header, kind) != 0) return;
  std::string text;
  for (int n = 0; n < 100000 && file.ReadRecordLine(text) == 0; ++n) {
    if (text.size() > 255) __builtin_trap();
  }
  file.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 100000) return 0;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0: PerfFile(body); break;
    case 1: TaskFile(body); break;
    case 2: OpenedByHeader(data + 1, size - 1); break;
    default: RecordLines(data + 1, size - 1); break;
  }
  return 0;
}
