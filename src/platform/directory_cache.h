// What the case-blind lookup of file names learns of directories: the names in
// a directory (read once) and where a directory spelling leads. It is kept
// only while turned on (for the run of the program); every change the program
// makes to a directory (creating, erasing or renaming anything) drops it all,
// and so does anything that may have changed directories behind its back.
#pragma once

#include <string>

namespace mero {

// On: listings and resolved directories are kept until forgotten. Off (the
// default): every lookup reads the directory again.
void KeepDirectoryFacts(bool on);
// After a file was made, erased or renamed: the listings go (the resolved
// directories stay, no directory having come or gone).
void ForgetDirectoryListings();
// After anything else: everything goes.
void ForgetDirectoryFacts();

// The entry of the POSIX directory dir ("" for the current one) that is named
// name exactly, else the first one in byte order that matches it ignoring the
// case of a-z; "" when there is none or the directory cannot be read.
std::string DirectoryEntryLike(const std::string& dir, const std::string& name);

// Directory spellings already resolved: key is the spelling as the lookup
// builds it, path the POSIX path it leads to, exists whether it is there.
struct TResolvedDirectory {
  std::string path;
  bool exists = false;
};
bool KnownDirectory(const std::string& key, TResolvedDirectory& resolved);
void RememberDirectory(const std::string& key, const TResolvedDirectory& resolved);

// Test hook: how many times a directory was read.
long DirectoryReads();

}  // namespace mero
