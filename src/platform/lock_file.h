// Exclusive lock files shared between processes and workstations, held with an
// open-file-description lock (fcntl F_OFD_SETLK), and appends of one whole line
// made while holding a lock on the file appended to.
#pragma once

#include <string>
#include <string_view>

namespace mero {

class TLockFile {
 public:
  TLockFile() = default;
  ~TLockFile();  // releases a held lock
  TLockFile(const TLockFile&) = delete;
  TLockFile& operator=(const TLockFile&) = delete;

  // Opens the file, or creates it exclusively, and locks it without waiting.
  // 0 when held, 162 when another holder has it, kDosLinkRefused for a link,
  // another DOS code on failure. After locking it checks that the name still
  // names the locked file (same device and inode) and otherwise starts again.
  // A lock file left behind by another account's killed run that this account
  // may not open for writing is removed once no one holds it.
  int Acquire(std::string_view dosName);
  // Erases the file while still holding the lock, then closes it. 0 when not held.
  int Release();
  bool Held() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

// Tests only: called in Acquire after the file is opened and before it is locked,
// so a test can release another holder inside that window. nullptr = none.
void SetLockFileOpenHook(void (*hook)());

// Appends bytes (one whole line, its line end included) to a file in one write
// while holding an exclusive OFD lock on it, then syncs and unlocks. 162 when the
// file is locked elsewhere (retry as a busy file); 2 when it does not exist and
// createIfMissing is false; kDosLinkRefused for a link (symbolic, or a second
// name of a file), which is never written. What a read-only attribute does:
enum class TReadOnly {
  Refuse,  // a read-only file gives 5, as on DOS
  Keep,    // cleared on the open file for the append and set again (a new file gets it too)
  Clear,   // cleared on the open file and left so, read and write given to the
           // group (where the group appends to it after this account)
};
int AppendLocked(std::string_view dosName, std::string_view bytes, bool createIfMissing = true,
                 TReadOnly readOnly = TReadOnly::Refuse);

}  // namespace mero
