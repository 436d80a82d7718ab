// Reading data files in their plain or scrambled form, a line at a time.
#include "records/data_file_reader.h"

#include "services/file_helpers.h"
#include "platform/dos_result.h"
#include "platform/text_file.h"
#include "records/perf_file.h"
#include "records/record_file.h"

namespace mero {

namespace {

class TPlainLines : public TLineSource {
 public:
  bool ReadLine(std::string& line) override {
    int result = 0;
    const bool read = file.ReadLine(line, result);
    if (result != 0) error_ = result;
    return read && result == 0;
  }
  int Error() const override { return error_; }
  TTextFile file;

 private:
  int error_ = 0;
};

class TRecordLines : public TLineSource {
 public:
  bool ReadLine(std::string& line) override {
    const int rc = file.ReadRecordLine(line);
    if (rc != 0 && rc != kDosReadError) error_ = rc;  // 100: the end of the file
    return rc == 0;
  }
  int Error() const override { return error_; }
  TRecordFile file;

 private:
  int error_ = 0;
};

}  // namespace

std::unique_ptr<TLineSource> OpenDataFileLines(const std::string& path, int& result) {
  auto plain = std::make_unique<TPlainLines>();
  result = OpenTextRead(plain->file, path, true);
  if (result != 0) return nullptr;
  std::string first;
  if (!plain->ReadLine(first)) {
    result = plain->Error();
    return result == 0 ? std::move(plain) : nullptr;
  }
  if (first != kPerfEncryptedHeader) return plain;
  // The same open file, read again from its start as a record file.
  const int fd = plain->file.File().Release();
  plain.reset();
  auto records = std::make_unique<TRecordLines>();
  std::string header;
  std::uint8_t kind = 0;
  const int opened = records->file.OpenDescriptor(fd, header, kind);
  if (opened == 0) return records;
  // No end of the header anywhere: nothing in it can be read (a damaged file
  // is read as far as it goes); a failed read is the file's error.
  if (opened != kDosReadError) {
    result = opened;
    return nullptr;
  }
  return std::make_unique<TTextLines>(std::string());
}

}  // namespace mero
