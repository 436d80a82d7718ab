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

int ReadLabelIndex(TByteSource& source, std::int64_t fileSize, TLabelIndex& index) {
  index.Clear();
  // The file is read in large blocks straight into the bytes the index keeps;
  // what is read beyond the index (the start of the text area) is cut off.
  constexpr std::size_t kChunk = 1 << 20;
  TEntryBytes bytes;
  std::size_t have = 0;
  int error = 0;
  // Makes the bytes up to end read, as far as the file has them.
  auto readTo = [&](std::size_t end) {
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
  };
  auto data = [&] { return reinterpret_cast<const unsigned char*>(bytes.Data()); };
  const std::size_t markAt = kCompiledHeaderText.size();
  if (!readTo(markAt + 1)) return error;
  if (std::string_view(bytes.Data(), markAt) != kCompiledHeaderText) return 0;
  const std::size_t countAt = data()[markAt] == 26 ? kEntryCountOffset : kOtherFormEntryCountOffset;
  if (!readTo(countAt + 4)) return error;
  const std::int32_t count = Int32At(data() + countAt);
  std::size_t at = countAt + 4;
  // Every entry takes at least 5 bytes: a count the file cannot hold is corrupt.
  if (count <= 0 || count > (fileSize - static_cast<std::int64_t>(at)) / static_cast<std::int64_t>(kEntryOverhead)) {
    return error;
  }
  // Room for the longest index the file can hold: pages never reached cost nothing.
  bytes.Reserve(static_cast<std::size_t>(std::min<std::int64_t>(
      fileSize, static_cast<std::int64_t>(at) + static_cast<std::int64_t>(count) * 260)));
  std::vector<std::uint32_t> starts;
  starts.reserve(static_cast<std::size_t>(count));
  std::vector<std::uint32_t> hashes;
  hashes.reserve(static_cast<std::size_t>(count));
  // Offsets may not go back, nor lie beyond the file; the first may not point
  // into the index.
  std::int32_t previous = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    if (!readTo(at + 1) || !readTo(at + 1 + data()[at] + 4)) return error;
    const std::size_t length = data()[at];
    const std::int32_t offset = Int32At(data() + at + 1 + length);
    if (offset < previous || offset > fileSize) return 0;
    previous = offset;
    starts.push_back(static_cast<std::uint32_t>(at));
    hashes.push_back(TLabelIndex::HashOfName(std::string_view(bytes.Data() + at + 1, length),
                                             bytes.Data() + have));
    at += 1 + length + 4;
  }
  if (starts.empty() || Int32At(data() + starts[0] + 1 + data()[starts[0]]) < static_cast<std::int64_t>(at)) {
    return 0;
  }
  bytes.Resize(at);
  index.Adopt(std::move(bytes), std::move(starts), std::move(hashes));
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
  LoadLabelIndex(file, size, compiledPath, index);
  file.Close();
}

void LoadLabelIndex(TDosFile& file, std::int64_t size, const std::string& compiledPath,
                    TLabelIndex& index) {
  index.Clear();
  TDosFileSource source(file, [](int code) { return CheckIO(code); });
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
