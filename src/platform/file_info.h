// Directory-entry facts of DOS-named files: existence, directory, size, the
// read-only attribute (no write permission bits), the packed DOS time stamp;
// erase and rename.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dos_file.h"

namespace mero {

bool PathExists(std::string_view dosName);       // any directory entry of that name
bool PathIsFile(std::string_view dosName);       // exists and is not a directory
bool PathIsDirectory(std::string_view dosName);

// Size in bytes; 0 with a DOS code when the file cannot be examined.
int PathSize(std::string_view dosName, std::int64_t& size);

// True when the entry has no write permission bit (false when it cannot be read).
bool PathIsReadOnly(std::string_view dosName);
// Sets (clears all write bits) or clears (gives back write bits where read bits
// are set, less the umask) the read-only attribute; other bits stay.
int SetPathReadOnly(std::string_view dosName, bool on);

// The modification time as a packed DOS date/time in local time (date in the
// high 16 bits, time in the low 16 bits, 2-second grain); 0 when missing.
std::int32_t PathDosTime(std::string_view dosName);

// What one stat of a file tells: its packed DOS time, its modification time
// to the nanosecond, its size. exists false (and the rest 0) when missing.
struct TFileStamp {
  bool exists = false;
  std::int32_t dosTime = 0;
  std::int64_t seconds = 0;
  long nanoseconds = 0;
  std::int64_t size = 0;
};
TFileStamp PathStamp(std::string_view dosName);
// The same for an open file, from what was known when it was opened.
TFileStamp OpenedStamp(const TDosFile& file);

// Creates the file exclusively and erases it again: a probe that its
// directory takes new files. An entry already of that name (a planted file
// or link) is never opened; a name nobody can guess beside it is probed
// instead. Returns the creation's DOS code.
int ProbeCreate(std::string_view dosName);

int ErasePath(std::string_view dosName);                        // unlink a file
int RenamePath(std::string_view fromDos, std::string_view toDos);  // replaces toDos
// Renames only when nothing has the new name: taken tells when it had one.
int RenameWithoutReplacing(std::string_view fromDos, std::string_view toDos, bool& taken);
int MakeDirectory(std::string_view dosName);

}  // namespace mero
