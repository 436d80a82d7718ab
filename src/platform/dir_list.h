// Directory listings for file choosers: the entries of one directory with
// their kind, size and time, and DOS wildcard patterns matched case-blind.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace mero {

struct DirEntry {
  std::string name;
  bool directory = false;  // also a link to a directory
  std::int64_t size = 0;
  std::time_t modified = 0;
};

// The entries of the POSIX directory path, in no particular order, without
// "." and ".." and without hidden names (those beginning with '.'). Returns
// a DOS result code; the list is empty when the directory cannot be read.
int ListDirectory(const std::string& posixDir, std::vector<DirEntry>& entries);

// DOS wildcards, compared case-blind: '*' stands for any run of characters,
// '?' for one. A pattern ending in ".*" also takes names without an
// extension, so "*.*" takes every name.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// True when the text holds '*' or '?'.
bool HasWildcard(std::string_view text);

}  // namespace mero
