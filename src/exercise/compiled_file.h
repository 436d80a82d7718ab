// The compiled exercise file (.MTX): its byte layout (header, entry count,
// index entries, length-prefixed lines) and LoadLabelIndex.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "exercise/exercise_text.h"
#include "exercise/label_index.h"
#include "platform/dos_file.h"

namespace mero {

inline constexpr std::string_view kCompiledHeaderText = "MERO Exercise File";
inline constexpr std::size_t kCompiledHeaderSize = 21;  // text, 26, 0, 4
inline constexpr std::size_t kEntryCountOffset = 21;
inline constexpr std::size_t kOtherFormEntryCountOffset = 30;
inline constexpr std::size_t kEntryOverhead = 5;  // length byte and offset

void AppendInt32(std::string& out, std::int32_t value);
std::int32_t Int32At(const unsigned char* bytes);

// The 21 header bytes followed by the 4-byte entry count.
std::string CompiledHeader(std::int32_t entryCount);

// One index entry: length byte, name, 4-byte offset.
void AppendIndexEntry(std::string& out, std::string_view name, std::int32_t offset);

// One stored line: length byte and its bytes (at most 255).
void AppendStoredLine(std::string& out, std::string_view line);

// Reads the header and index of a compiled file of fileSize bytes from
// source into index (cleared first). The index stays empty when the file is
// not a compiled exercise file: other header text, an entry count of 0 or
// less, or an index or offsets that do not fit the file. Returns 0, or the
// code of a failed read.
int ReadLabelIndex(TByteSource& source, std::int64_t fileSize, TLabelIndex& index);

// Opens path for reading and loads its index. Failures to open or read go
// through CheckIO (retried, or the program ends with the error box).
void LoadLabelIndex(const std::string& compiledPath, TLabelIndex& index);
// The same from the file already open for reading, of size bytes (path names
// it in messages). The index of a large file is read in place, from a view of
// the file that the index keeps.
void LoadLabelIndex(TDosFile& file, std::int64_t size, const std::string& compiledPath,
                    TLabelIndex& index);

// Test dump: one line per entry, ":" + name + " " + offset (the end entry
// and other nameless entries as ": <offset>").
std::string DumpLabelIndex(const TLabelIndex& index);

}  // namespace mero
