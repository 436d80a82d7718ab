// Opening files in a directory that other accounts and workstations can write
// (the shared data directory): never through a symbolic link, never a file
// that has a second name, new files created exclusively, attributes changed
// on the open descriptor. Paths here are POSIX paths (PosixPathOf).
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace mero {

// Opens an existing file with these open(2) flags (close-on-exec added),
// never through a symbolic link. 0 with fd set; 2 when it does not exist;
// kDosLinkRefused for a symbolic link or a file with more than one name; 5
// for anything but a regular file; otherwise the DOS code of the failure.
int OpenUnlinked(const std::string& path, int flags, int& fd);

// Creates a new regular file exclusively: an entry of that name (a file, a
// link, a dangling link) is never opened, and gives 5 (EEXIST); a missing
// directory gives 3. The mode is applied on the descriptor, so the umask
// cannot take the group's bits away.
int CreateExclusive(const std::string& path, int flags, mode_t mode, int& fd);

// OpenUnlinked, or CreateExclusive with SharedFileMode when the file is
// missing (and again OpenUnlinked when another process created it first).
// created tells which happened.
int OpenOrCreateUnlinked(const std::string& path, int flags, int& fd, bool& created);

// Whether the directory holding path is writable by its group (the usual set-
// up of a directory several student accounts share).
bool InGroupWritableDirectory(const std::string& path);

// The permission bits of a new file at path: 0666 less the umask, and in a
// group-writable directory read and write for the group as well.
mode_t SharedFileMode(const std::string& path);

// Whether the entry at path is a symbolic link, or a regular file with more
// than one name (a missing entry is neither).
bool NamesALink(const std::string& path);

// Whether path still names the file open as fd (same device and inode; a
// symbolic link there does not count).
bool NamesOpenFile(int fd, const std::string& path);

// The read-only attribute (no write permission bits) of an open file: set
// clears every write bit; clear gives the owner's write bit back, and the
// write bits of those who may read it, less the umask. 0, or the DOS code.
int SetReadOnlyOn(int fd, bool on);
bool IsReadOnlyOpen(int fd);

// Opens the file open as fd once more with other flags (for instance for
// writing, once its read-only attribute was cleared on fd): through
// /proc/self/fd, or by name when that is not there, in which case the new
// descriptor must name the same file.
int ReopenOpenFile(int fd, const std::string& path, int flags, int& out);

// Hexadecimal digits from the system's random source, for names that
// nobody can guess in advance.
std::string RandomHex(std::size_t digits);

// Tests only: a source of the "random" names (nullptr: the system's).
void SetRandomHexSource(std::function<std::string(std::size_t digits)> source);

}  // namespace mero
