// DOS file names on POSIX: both slashes separate, a drive prefix is dropped and
// every component is looked up case-blind (exact spelling first).
//
// Drive prefixes: "X:\rest" or "X:/rest" names "/rest" (every drive letter maps
// to the root of the file system); "X:rest" names "rest" relative to the current
// directory; "X:" alone is the current directory.
#pragma once

#include <string>
#include <string_view>

namespace mero {

// The POSIX path to use for a DOS spelling. Existing components get the spelling
// found on disk (exact match first, else the first case-insensitive match in byte
// order); components that do not exist keep the program's spelling, so new files
// are created with the name as spelt. A trailing separator is kept as "/".
// A spelling holding a NUL byte names nothing and gives "".
std::string PosixPathOf(std::string_view dosPath);
// The same; exists tells whether the path names an existing entry.
std::string PosixPathOf(std::string_view dosPath, bool& exists);

// A DOS spelling taken apart for an operation on its last component that
// looks the name up itself (an open, a stat): the directory part resolved as
// PosixPathOf does, the name as spelt. Try the exact name first and, when it
// is missing, the entry DirectoryEntryLike (directory_cache.h) gives.
struct TLookupPath {
  std::string directory;  // POSIX directory ("" for the current one)
  bool directoryExists = false;
  std::string name;
};
// False (use PosixPathOf) for a spelling that is empty, holds a NUL, ends in a
// separator or in "." or "..".
bool SplitForLookup(std::string_view dosPath, TLookupPath& out);

// directory + "/" + name ("" is the current directory).
std::string PathIn(const std::string& directory, const std::string& name);

// True when the spelling starts at the root (after any drive prefix).
bool IsAbsoluteDosPath(std::string_view dosPath);

// dir + name, with one separator between them unless dir is empty or already ends
// in '\\', '/' or ':'.
std::string JoinPath(std::string_view dir, std::string_view name);

// The full path of a directory with a trailing '/': relative spellings are taken
// from base (the current directory when base is empty), "." and ".." are removed
// lexically, then the components are resolved case-blind as for PosixPathOf.
std::string ExpandDirectory(std::string_view dosDir, std::string_view base = {});

// The full path of a file name, expanded as ExpandDirectory but without a
// trailing separator.
std::string ExpandPath(std::string_view dosPath, std::string_view base = {});

// The process's current directory with a trailing '/' ("" if it cannot be read).
std::string CurrentDirectory();

// ASCII a-z to A-Z; every other byte unchanged (CP437 text).
std::string UpperAscii(std::string_view s);

}  // namespace mero
