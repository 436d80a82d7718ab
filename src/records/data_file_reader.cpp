// Reading data files in their plain or scrambled form, a line at a time.
#include "records/data_file_reader.h"

#include "services/file_helpers.h"
#include "platform/text_file.h"
#include "records/perf_file.h"
#include "records/record_file.h"

namespace mero {

namespace {

class TPlainLines : public TLineSource {
 public:
  bool ReadLine(std::string& line) override {
    int result = 0;
    return file.ReadLine(line, result) && result == 0;
  }
  TTextFile file;
};

class TRecordLines : public TLineSource {
 public:
  bool ReadLine(std::string& line) override { return file.ReadRecordLine(line) == 0; }
  TRecordFile file;
};

}  // namespace

std::unique_ptr<TLineSource> OpenDataFileLines(const std::string& path) {
  auto plain = std::make_unique<TPlainLines>();
  if (OpenTextRead(plain->file, path) != 0) return nullptr;
  std::string first;
  if (!plain->ReadLine(first)) return plain;
  if (first != kPerfEncryptedHeader) return plain;
  plain.reset();
  auto records = std::make_unique<TRecordLines>();
  std::string header;
  std::uint8_t kind = 0;
  if (records->file.OpenRecordFile(path, header, kind) != 0) return nullptr;
  return records;
}

}  // namespace mero
