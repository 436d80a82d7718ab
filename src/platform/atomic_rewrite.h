// Whole-file rewrites that never leave a half-written file: a temporary file
// beside the target is written, synced, renamed over the target and the
// directory synced. A failure leaves the target untouched.
//
// The temporary is created exclusively under a name nobody can guess
// (".NAME.<16 hex digits>.tmp"), never through a link, and is held locked
// while it is written; a later rewrite in the same directory removes the
// temporaries whose run is gone (no lock held on them), never a live one.
#pragma once

#include <sys/types.h>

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

  // Creates the temporary file. A read-only target gives 5 unless
  // replaceReadOnly (the attribute then goes with the old file). The new file
  // keeps the target's permission bits (SetFinalMode to choose others).
  int Begin(std::string_view dosTarget, bool replaceReadOnly = false);
  int Write(std::string_view bytes);      // remembers the first failure
  // Writes at an offset of the new file (a file written in several places
  // at once); failures are remembered as for Write.
  int WriteAt(std::int64_t offset, std::string_view bytes);
  // The descriptor of the new file while it is written (-1 otherwise).
  int Descriptor() const { return temp_.Descriptor(); }
  // The permission bits the new file gets, set on its descriptor at Commit.
  void SetFinalMode(mode_t mode) { mode_ = mode; }
  mode_t FinalMode() const { return mode_; }
  // Syncs, renames over the target and syncs the directory. Returns the first
  // failure (101 for a full disk or a failed sync); on failure the temporary is
  // erased and the target is untouched.
  int Commit();
  void Abort();  // erases the temporary file
  const std::string& TargetPath() const { return target_; }  // POSIX path
  const std::string& TemporaryPath() const { return tempPath_; }

 private:
  int CreateTemporary();
  TDosFile temp_;
  std::string target_;
  std::string tempPath_;
  mode_t mode_ = 0;
  int failure_ = 0;
};

// Rewrites the whole file with contents (Begin, Write, Commit).
int RewriteFileAtomically(std::string_view dosTarget, std::string_view contents);

// Removes the temporaries of rewrites in this directory (POSIX path) whose
// run has ended without finishing: those no process holds locked. Returns
// how many were removed.
int RemoveStaleTemporaries(const std::string& directory);

}  // namespace mero
