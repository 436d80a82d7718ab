// The compiled exercise file: writing its pieces and reading its index back,
// refusing indexes that do not fit the file.
#include "exercise/compiled_file.h"

#include <algorithm>
#include <cstring>

#include "exercise/dos_file_source.h"
#include "exercise/label_bucket_fill.h"
#include "platform/mapped_file.h"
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

// A compiled file of this size and more has its index read in place, from a
// view of the file; a smaller one is read as a whole at once.
constexpr std::int64_t kViewFrom = 64 * 1024;
// The blocks a smaller file is read in.
constexpr std::size_t kChunk = 1 << 20;

enum class Walk { Usable, Unusable, Failed };

std::size_t MarksFor(std::int32_t count) { return static_cast<std::size_t>(count) / TLabelIndex::kMarkEvery + 1; }

// Checks the count entries that begin at first in the bytes src gives
// (src.Have(end): the bytes up to end are there, false when the file ends
// first or a read failed, src.Failed() telling which; src.Data(): them) and
// notes where every TLabelIndex::kMarkEvery-th one starts; end: where the
// entries end. Offsets may not go back, nor lie beyond the file; the first may
// not point into the index.
// checked(n) is told, every few thousand entries, that the first n are checked.
template <class Source, class Checked>
Walk WalkEntries(Source& src, std::int64_t fileSize, std::size_t first, std::int32_t count,
                 std::vector<std::uint32_t>& marks, std::size_t& end, Checked&& checked) {
  constexpr std::size_t kTellEvery = 4096;
  marks.clear();
  marks.reserve(MarksFor(count));
  std::size_t at = first;
  std::int32_t previous = 0;
  std::int32_t firstOffset = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    if (!src.Have(at + 1) || !src.Have(at + 1 + src.Data()[at] + 4)) {
      return src.Failed() ? Walk::Failed : Walk::Unusable;
    }
    const unsigned char* data = src.Data();
    const std::size_t length = data[at];
    const std::int32_t offset = Int32At(data + at + 1 + length);
    if (offset < previous || offset > fileSize) return Walk::Unusable;
    previous = offset;
    if (i == 0) firstOffset = offset;
    if (static_cast<std::size_t>(i) % TLabelIndex::kMarkEvery == 0) {
      marks.push_back(static_cast<std::uint32_t>(at - first));
    }
    at += 1 + length + 4;
    if ((static_cast<std::size_t>(i) + 1) % kTellEvery == 0) checked(static_cast<std::size_t>(i) + 1);
  }
  if (firstOffset < static_cast<std::int64_t>(at)) return Walk::Unusable;
  end = at;
  return Walk::Usable;
}

// Where the entry count lies, and the count, from the first bytes of a
// compiled file; false when they are not those of one.
template <class Source>
bool ReadHeader(Source& src, std::int64_t fileSize, std::size_t& countAt, std::int32_t& count) {
  const std::size_t markAt = kCompiledHeaderText.size();
  if (!src.Have(markAt + 1)) return false;
  if (std::string_view(reinterpret_cast<const char*>(src.Data()), markAt) != kCompiledHeaderText) return false;
  countAt = src.Data()[markAt] == 26 ? kEntryCountOffset : kOtherFormEntryCountOffset;
  if (!src.Have(countAt + 4)) return false;
  count = Int32At(src.Data() + countAt);
  // Every entry takes at least 5 bytes: a count the file cannot hold is corrupt.
  const auto room = fileSize - static_cast<std::int64_t>(countAt + 4);
  return count > 0 && count <= room / static_cast<std::int64_t>(kEntryOverhead);
}

// The bytes of a view of the whole file.
struct TViewSource {
  const TMappedFile& view;
  bool Have(std::size_t end) const { return end <= view.Size(); }
  bool Failed() const { return false; }
  const unsigned char* Data() const { return reinterpret_cast<const unsigned char*>(view.Data()); }
};

// Reads the index in place from a view of the open file fd; false when no
// view can be had, or a page of it could not be read (the file is then read
// instead, which tells the failure as a read does).
bool ViewLabelIndex(int fd, std::int64_t fileSize, TLabelIndex& index) {
  TMappedFile view;
  if (!view.Map(fd, static_cast<std::size_t>(fileSize))) return false;
  TViewSource src{view};
  std::size_t countAt = 0;
  std::int32_t count = 0;
  if (!ReadHeader(src, fileSize, countAt, count)) return !view.Damaged();
  // The names are put in their buckets by helpers as the entries are checked.
  std::vector<std::uint32_t> marks;
  marks.reserve(MarksFor(count));
  const std::size_t first = countAt + 4;
  TBucketFill fill(TEntryView{view.Data() + first, view.Data() + view.Size()}, static_cast<std::size_t>(count) - 1,
                   marks.data(), TLabelIndex::kMarkEvery);
  std::size_t end = 0;
  const Walk walk = WalkEntries(src, fileSize, first, count, marks, end, [&](std::size_t n) { fill.Checked(n); });
  if (view.Damaged()) return false;
  if (walk == Walk::Usable) {
    std::unique_ptr<TLabelBuckets> buckets = fill.Finish();
    if (view.Damaged()) return false;
    index.Adopt(std::move(view), first, end - first, static_cast<std::size_t>(count), std::move(marks),
                std::move(buckets));
  }
  return true;
}

}  // namespace

int ReadLabelIndex(TByteSource& source, std::int64_t fileSize, TLabelIndex& index) {
  index.Clear();
  // The file is read in large blocks straight into the bytes the index keeps;
  // what is read beyond the index (the start of the text area) is cut off.
  struct TReadSource {
    TByteSource& source;
    std::int64_t fileSize;
    TEntryBytes bytes;
    std::size_t have = 0;
    int error = 0;
    // Makes the bytes up to end read, as far as the file has them.
    bool Have(std::size_t end) {
      while (have < end && error == 0 && static_cast<std::int64_t>(have) < fileSize) {
        const std::size_t want = static_cast<std::size_t>(
            std::min<std::int64_t>(fileSize - static_cast<std::int64_t>(have),
                                   static_cast<std::int64_t>(std::max(kChunk, end - have))));
        bytes.Resize(have + want);
        std::size_t got = 0;
        error = source.Read(bytes.Data() + have, want, got);
        have += got;
        bytes.Resize(have);
        if (got == 0) break;
      }
      return have >= end;
    }
    bool Failed() const { return error != 0; }
    const unsigned char* Data() const { return reinterpret_cast<const unsigned char*>(bytes.Data()); }
  } src{source, fileSize, {}, 0, 0};
  std::size_t countAt = 0;
  std::int32_t count = 0;
  if (!ReadHeader(src, fileSize, countAt, count)) return src.error;
  // Room for the longest index the file can hold: pages never reached cost nothing.
  src.bytes.Reserve(static_cast<std::size_t>(std::min<std::int64_t>(
      fileSize, static_cast<std::int64_t>(countAt + 4) + static_cast<std::int64_t>(count) * 260)));
  std::vector<std::uint32_t> marks;
  std::size_t end = 0;
  const Walk walk = WalkEntries(src, fileSize, countAt + 4, count, marks, end, [](std::size_t) {});
  if (walk != Walk::Usable) return walk == Walk::Failed ? src.error : 0;
  src.bytes.Resize(end);
  index.Adopt(std::move(src.bytes), countAt + 4, static_cast<std::size_t>(count), std::move(marks));
  return 0;
}

void LoadLabelIndex(const std::string& compiledPath, TLabelIndex& index) {
  index.Clear();
  TDosFile file;
  while (CheckIOReading(file.OpenRead(compiledPath), compiledPath) == kRetryCode) {
  }
  std::int64_t size = 0;
  while (CheckIOReading(file.Size(size), compiledPath) == kRetryCode) {
  }
  LoadLabelIndex(file, size, compiledPath, index);
  file.Close();
}

void LoadLabelIndex(TDosFile& file, std::int64_t size, const std::string& compiledPath,
                    TLabelIndex& index) {
  index.Clear();
  if (size >= kViewFrom) {
    if (ViewLabelIndex(file.Descriptor(), size, index)) return;
    while (CheckIOReading(file.Seek(0), compiledPath) == kRetryCode) {
    }
  }
  TDosFileSource source(file, [&compiledPath](int code) { return CheckIOReading(code, compiledPath); });
  const int code = ReadLabelIndex(source, size, index);
  if (code != 0) FatalIOError(code, "while reading " + compiledPath);
}

std::string DumpLabelIndex(const TLabelIndex& index) {
  std::string out;
  for (std::size_t i = 0; i < index.Size(); ++i) {
    out += ":" + std::string(index[i].name) + " " + std::to_string(index[i].offset) + "\n";
  }
  return out;
}

}  // namespace mero
