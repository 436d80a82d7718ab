// Small file helpers shared by every part of the program: existence, time stamp,
// size, extension, read-only attribute, and opening, appending and erasing under
// the counted retry rules (a busy file is retried for about 10 seconds, then 999).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/lock_file.h"
#include "platform/text_file.h"

namespace mero {

// True when the file can be opened for reading as a text file (counted retries).
bool FileExists(const std::string& name);
// Why the first of names that has an entry where it is spelt (the current
// directory unless it carries a path) cannot be opened as a file: "it is a
// directory", "it is not a regular file" or "it cannot be read (Permission
// denied)"; "" when none of them has an entry, or the one found can be read.
std::string WhyNotOpenable(const std::vector<std::string>& names);
// Packed DOS date/time of the file (date high, time low), 0 when it does not exist.
std::int32_t FileTimeOf(const std::string& name);
// Size in bytes, 0 when the file does not exist.
std::int32_t FileSizeOf(const std::string& name);

// Upper-cases name; the last dot after the last backslash (or slash) splits it
// into base and extension (the dot included); no such dot: base = name, ext = "".
void SplitExtension(const std::string& name, std::string& base, std::string& extension);

bool IsReadOnly(const std::string& name);             // false when it cannot be read
void SetReadOnly(const std::string& name, bool on);   // leaves the other bits
bool IsDirectory(const std::string& path);

// Text files under the counted retry rules; each returns 0 or the I/O error code
// (999 when a busy file did not become free in time).
int OpenTextRead(TTextFile& file, const std::string& name, bool refuseLinks = false);
int OpenTextWrite(TTextFile& file, const std::string& name);   // create or replace
int OpenTextAppend(TTextFile& file, const std::string& name);  // existing file

// An existing file: CanCreateBeside first, then opened for appending; a missing
// file is created.
int OpenTextForAppend(TTextFile& file, const std::string& name);
// Creates and erases base + ".$$$" beside name; returns the creation's code.
// The probe is created exclusively: a file or link already of that name is
// never opened (ProbeCreate).
int CanCreateBeside(const std::string& name);
// Erases the file under the counted retry rules.
int EraseFile(const std::string& name);

// Takes a lock file (PERF.SEM, TASK.SEM) under the counted retry rules: 0, or
// 999 when another holder kept it past the budget, or another DOS code.
int AcquireLockFile(TLockFile& lock, const std::string& name);
// Appends line + CR LF to a shared file in one write while holding a lock on
// it (created when missing), under the counted retry rules.
int AppendWholeLine(const std::string& name, const std::string& line);

}  // namespace mero
