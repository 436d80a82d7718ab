// Reading data files in their plain or scrambled form, a line at a time.
#include "records/data_file_reader.h"

#include <cstdio>

#include "records/perf_file.h"
#include "records/record_file.h"
#include "records/record_text.h"

namespace mero {

namespace {

// Lines of a text file read through a buffer; CR LF, CR or LF end a line and
// a line is cut at 255 characters.
class TFileTextLines : public TLineSource {
 public:
  explicit TFileTextLines(std::FILE* file) : file_(file) {}
  ~TFileTextLines() override { std::fclose(file_); }
  TFileTextLines(const TFileTextLines&) = delete;
  TFileTextLines& operator=(const TFileTextLines&) = delete;

  bool ReadLine(std::string& line) override {
    line.clear();
    int c = std::getc(file_);
    if (c == EOF) return false;
    while (c != EOF && c != '\r' && c != '\n') {
      if (line.size() < kShortMax) line += static_cast<char>(c);
      c = std::getc(file_);
    }
    if (c == '\r') {
      const int next = std::getc(file_);
      if (next != '\n' && next != EOF) std::ungetc(next, file_);
    }
    return true;
  }

 private:
  std::FILE* file_;
};

class TRecordLines : public TLineSource {
 public:
  bool ReadLine(std::string& line) override { return file.ReadRecordLine(line) == 0; }
  TRecordFile file;
};

}  // namespace

std::unique_ptr<TLineSource> OpenDataFileLines(const std::string& path) {
  std::FILE* text = std::fopen(path.c_str(), "rb");
  if (text == nullptr) return nullptr;
  auto lines = std::make_unique<TFileTextLines>(text);
  std::string first;
  lines->ReadLine(first);
  if (first != kPerfEncryptedHeader) return lines;
  lines.reset();
  auto records = std::make_unique<TRecordLines>();
  std::string header;
  std::uint8_t kind = 0;
  if (records->file.OpenRecordFile(path, header, kind) != 0) return nullptr;
  return records;
}

}  // namespace mero
