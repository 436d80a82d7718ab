// The compiled exercise file: writing its pieces and reading its index back,
// refusing indexes that do not fit the file.
#include "exercise/compiled_file.h"

#include <algorithm>
#include <cstring>

#include "exercise/dos_file_source.h"
#include "services/io_errors.h"
#include "platform/dos_file.h"

namespace mero {

void AppendInt32(std::string& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

std::int32_t Int32At(const unsigned char* bytes) {
  const std::uint32_t u = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                          std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
  return static_cast<std::int32_t>(u);
}

std::string CompiledHeader(std::int32_t entryCount) {
  std::string out(kCompiledHeaderText);
  out.push_back(static_cast<char>(26));
  out.push_back('\0');
  out.push_back(static_cast<char>(4));
  AppendInt32(out, entryCount);
  return out;
}

void AppendIndexEntry(std::string& out, std::string_view name, std::int32_t offset) {
  const std::size_t n = std::min<std::size_t>(name.size(), 255);
  out.push_back(static_cast<char>(n));
  out.append(name.substr(0, n));
  AppendInt32(out, offset);
}

void AppendStoredLine(std::string& out, std::string_view line) {
  const std::size_t n = std::min<std::size_t>(line.size(), 255);
  out.push_back(static_cast<char>(n));
  out.append(line.substr(0, n));
}

namespace {

// Sequential reads of exactly n bytes out of a source, never past fileSize.
class TIndexReader {
 public:
  TIndexReader(TByteSource& source, std::int64_t fileSize)
      : source_(source), left_(fileSize), buffer_(kChunk, '\0') {}

  // False when the file ends first (or a read failed: Error()).
  bool Take(void* out, std::size_t n) {
    if (static_cast<std::int64_t>(n) > left_) return false;
    auto* dst = static_cast<char*>(out);
    while (n > 0) {
      if (pos_ == len_ && !Fill()) return false;
      const std::size_t k = std::min(n, len_ - pos_);
      if (dst) std::memcpy(dst, buffer_.data() + pos_, k);
      if (dst) dst += k;
      pos_ += k;
      n -= k;
      left_ -= static_cast<std::int64_t>(k);
      consumed_ += static_cast<std::int64_t>(k);
    }
    return true;
  }
  bool Skip(std::size_t n) { return Take(nullptr, n); }
  std::int64_t Left() const { return left_; }
  std::int64_t Consumed() const { return consumed_; }
  int Error() const { return error_; }

 private:
  static constexpr std::size_t kChunk = 16384;

  bool Fill() {
    pos_ = 0;
    len_ = 0;
    std::size_t got = 0;
    error_ = source_.Read(buffer_.data(), buffer_.size(), got);
    if (error_ != 0 || got == 0) return false;
    len_ = got;
    return true;
  }

  TByteSource& source_;
  std::int64_t left_;
  std::int64_t consumed_ = 0;
  std::string buffer_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  int error_ = 0;
};

// True when every offset lies in the text area and none goes back.
bool OffsetsFit(const TLabelIndex& index, std::int64_t textStart, std::int64_t fileSize) {
  std::int64_t previous = textStart;
  for (const TLabelEntry& e : index.Entries()) {
    if (e.offset < previous || e.offset > fileSize) return false;
    previous = e.offset;
  }
  return true;
}

}  // namespace

int ReadLabelIndex(TByteSource& source, std::int64_t fileSize, TLabelIndex& index) {
  index.Clear();
  TIndexReader in(source, fileSize);
  char text[kCompiledHeaderText.size()];
  if (!in.Take(text, sizeof text)) return in.Error();
  if (std::string_view(text, sizeof text) != kCompiledHeaderText) return 0;
  unsigned char mark = 0;
  if (!in.Take(&mark, 1)) return in.Error();
  if (!in.Skip(mark == 26 ? 2 : 11)) return in.Error();
  unsigned char countBytes[4];
  if (!in.Take(countBytes, 4)) return in.Error();
  const std::int32_t count = Int32At(countBytes);
  // Every entry takes at least 5 bytes: a count the file cannot hold is corrupt.
  if (count <= 0 || count > in.Left() / static_cast<std::int64_t>(kEntryOverhead)) return in.Error();
  index.Reserve(static_cast<std::size_t>(count));
  std::string name;
  for (std::int32_t i = 0; i < count; ++i) {
    unsigned char length = 0;
    unsigned char offset[4];
    name.resize(255);
    if (!in.Take(&length, 1) || !in.Take(name.data(), length) || !in.Take(offset, 4)) {
      const int error = in.Error();
      index.Clear();
      return error;
    }
    name.resize(length);
    index.Add(name, Int32At(offset));
  }
  if (!OffsetsFit(index, in.Consumed(), fileSize)) index.Clear();
  return 0;
}

void LoadLabelIndex(const std::string& compiledPath, TLabelIndex& index) {
  index.Clear();
  TDosFile file;
  while (CheckIO(file.OpenRead(compiledPath)) == kRetryCode) {
  }
  std::int64_t size = 0;
  while (CheckIO(file.Size(size)) == kRetryCode) {
  }
  TDosFileSource source(file, [](int code) { return CheckIO(code); });
  const int code = ReadLabelIndex(source, size, index);
  file.Close();
  if (code != 0) FatalIOError(code, "while reading " + compiledPath);
}

std::string DumpLabelIndex(const TLabelIndex& index) {
  std::string out;
  for (const TLabelEntry& e : index.Entries()) {
    out += ":" + e.name + " " + std::to_string(e.offset) + "\n";
  }
  return out;
}

}  // namespace mero
