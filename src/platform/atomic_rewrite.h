// Whole-file rewrites that never leave a half-written file: a temporary file
// beside the target is written, synced, renamed over the target and the
// directory synced. A failure leaves the target untouched.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_file.h"

namespace mero {

class TAtomicRewrite {
 public:
  TAtomicRewrite() = default;
  ~TAtomicRewrite();  // aborts an unfinished rewrite
  TAtomicRewrite(const TAtomicRewrite&) = delete;
  TAtomicRewrite& operator=(const TAtomicRewrite&) = delete;

  // Creates the temporary file. A read-only target gives 5: clear the attribute
  // first (and set it again after Commit when wanted). The new file keeps the
  // target's permission bits.
  int Begin(std::string_view dosTarget);
  int Write(std::string_view bytes);      // remembers the first failure
  // Writes at an offset of the new file (a file written in several places
  // at once); failures are remembered as for Write.
  int WriteAt(std::int64_t offset, std::string_view bytes);
  // The descriptor of the new file while it is written (-1 otherwise).
  int Descriptor() const { return temp_.Descriptor(); }
  // Syncs, renames over the target and syncs the directory. Returns the first
  // failure (101 for a full disk or a failed sync); on failure the temporary is
  // erased and the target is untouched.
  int Commit();
  void Abort();  // erases the temporary file
  const std::string& TargetPath() const { return target_; }  // POSIX path

 private:
  TDosFile temp_;
  std::string target_;
  std::string tempPath_;
  int failure_ = 0;
};

// Rewrites the whole file with contents (Begin, Write, Commit).
int RewriteFileAtomically(std::string_view dosTarget, std::string_view contents);

}  // namespace mero
