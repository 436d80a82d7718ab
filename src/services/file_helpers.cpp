// File helpers under the counted retry rules: existence, time stamp, size,
// extension, read-only attribute, opening text files, appending and erasing.
#include "services/file_helpers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "services/io_errors.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/dos_result.h"
#include "platform/file_info.h"

namespace mero {
namespace {

// Repeats op while the counted retry rules say so; 0, the code, or 999.
template <typename Op>
int WithCountedRetry(Op op) {
  // Declared outside the loop so that the busy pauses of one operation add up. Each pause is 151
  // to 200 ms, so a file that stays busy gives 999 after 51 to 67 attempts (50 pauses of 200 ms
  // make 10,000, which is not yet past the budget). Time spent in disk prompts is not counted.
  int elapsed = 0;
  int result;
  do {
    result = AskRetryCounted(op(), elapsed);
  } while (result == kRetryCode);
  return result;
}

// As WithCountedRetry but with no budget: a busy file never becomes 999 here, and the loop runs
// until another code comes back.
template <typename Op>
int WithRetry(Op op) {
  int result;
  do {
    result = AskRetry(op());
  } while (result == kRetryCode);
  return result;
}

}  // namespace

// Tests by opening the file, so every code other than kDosOk means false, including 999 for a file
// that stayed busy. A call can therefore take about 10 seconds or show a disk prompt.
bool FileExists(const std::string& name) {
  if (name.empty()) return false;
  TTextFile file;
  if (OpenTextRead(file, name) != kDosOk) return false;
  file.Close();
  return true;
}

std::string WhyNotOpenable(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    bool exists = false;
    const std::string path = name.empty() ? std::string() : PosixPathOf(name, exists);
    struct stat st {};
    // A name with no entry, or a link whose target is gone, is passed over; the first name that
    // stat finds settles the answer.
    if (!exists || stat(path.c_str(), &st) != 0) continue;
    // The kind is tested before the access right because a readable directory would pass access.
    if (S_ISDIR(st.st_mode)) return "it is a directory";
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";
    if (access(path.c_str(), R_OK) != 0) return std::string("it cannot be read (") + std::strerror(errno) + ")";
    return {};
  }
  return {};
}

std::int32_t FileTimeOf(const std::string& name) {
  if (!FileExists(name)) return 0;
  return PathDosTime(name);
}

std::int32_t FileSizeOf(const std::string& name) {
  if (!FileExists(name)) return 0;
  TDosFile file;
  if (WithRetry([&] { return file.OpenRead(name); }) != kDosOk) return 0;
  std::int64_t size = 0;
  file.Size(size);
  file.Close();
  // Larger sizes are reported as 2,147,483,647; a 3 GiB file (3,221,225,472 bytes) would otherwise
  // come out negative from the cast.
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(size > kMax ? kMax : size);
}

void SplitExtension(const std::string& name, std::string& base, std::string& extension) {
  std::string upper = name;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // Scanning from the end makes "a.b\c" stop at the backslash with no extension, while "x.tar.gz"
  // gives "X.TAR" and ".GZ".
  for (std::size_t i = upper.size(); i > 0; --i) {
    const char c = upper[i - 1];
    if (c == '\\' || c == '/') break;
    if (c != '.') continue;
    base = upper.substr(0, i - 1);
    extension = upper.substr(i - 1);
    return;
  }
  base = upper;
  extension.clear();
}

bool IsReadOnly(const std::string& name) { return PathIsReadOnly(name); }
void SetReadOnly(const std::string& name, bool on) { SetPathReadOnly(name, on); }
bool IsDirectory(const std::string& path) { return PathIsDirectory(path); }

int OpenTextRead(TTextFile& file, const std::string& name, bool refuseLinks) {
  return WithCountedRetry([&] { return file.OpenRead(name, refuseLinks); });
}

int OpenTextWrite(TTextFile& file, const std::string& name) {
  return WithCountedRetry([&] { return file.Create(name); });
}

int OpenTextAppend(TTextFile& file, const std::string& name) {
  return WithCountedRetry([&] { return file.Append(name); });
}

int OpenTextForAppend(TTextFile& file, const std::string& name) {
  if (!FileExists(name)) return OpenTextWrite(file, name);
  // When the probe fails, its code goes back to the caller and file is left unopened.
  const int probe = CanCreateBeside(name);
  if (probe != kDosOk) return probe;
  return OpenTextAppend(file, name);
}

// For "data\run.txt" the base is "DATA\RUN", 8 characters, so the probe is "data\run.$$$".
int CanCreateBeside(const std::string& name) {
  std::string base, extension;
  SplitExtension(name, base, extension);
  // Upper-casing keeps the length: the probe keeps the name's own spelling.
  const std::string probe = name.substr(0, base.size()) + ".$$$";
  return WithCountedRetry([&] { return ProbeCreate(probe); });
}

int EraseFile(const std::string& name) {
  return WithCountedRetry([&] { return ErasePath(name); });
}

int AcquireLockFile(TLockFile& lock, const std::string& name) {
  return WithCountedRetry([&] { return lock.Acquire(name); });
}

int AppendWholeLine(const std::string& name, const std::string& line) {
  const std::string bytes = line + "\r\n";
  return WithCountedRetry([&] { return AppendLocked(name, bytes); });
}

}  // namespace mero
