// Reading a directory and matching names against DOS wildcards.
#include "platform/dir_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/dos_path.h"
#include "platform/dos_result.h"

namespace mero {

namespace {

// Glob match of upper-cased name and pattern, '*' and '?' only.
bool Glob(std::string_view name, std::string_view pattern) {
  // starP is the latest '*' and starN the place in the name where its run ends. For "AXB" against
  // "A*B", the star first takes nothing, 'B' fails on 'X', the star takes 'X', and 'B' then
  // matches.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Lets the star take one character more and retries what follows it. Going back to the
      // latest star is enough.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // With the name used up, only stars may be left over, as they can stand for nothing.
  return p == pattern.size();
}

}  // namespace

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

// "*.*" fails on "README" for want of a dot; cut to "*" it matches.
bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  const std::string n = UpperAscii(name);
  const std::string p = UpperAscii(pattern);
  if (Glob(n, p)) return true;
  // "NAME.*" takes "NAME" too, as DOS does.
  return p.size() >= 2 && p.ends_with(".*") && n.find('.') == std::string::npos &&
         Glob(n, std::string_view(p).substr(0, p.size() - 2));
}

// Cleared first, so a failed open leaves no old entries.
int ListDirectory(const std::string& posixDir, std::vector<DirEntry>& entries) {
  entries.clear();
  DIR* d = opendir(posixDir.empty() ? "." : posixDir.c_str());
  if (d == nullptr) return DosResultOfErrno();
  std::string base = posixDir.empty() ? "./" : posixDir;
  if (base.back() != '/') base += '/';
  while (const dirent* e = readdir(d)) {
    DirEntry entry;
    entry.name = e->d_name;
    if (entry.name.empty() || entry.name[0] == '.') continue;
    struct stat st;
    // stat follows links, so a link to a directory is listed as a directory.
    if (stat((base + entry.name).c_str(), &st) != 0) continue;  // a dangling link
    entry.directory = S_ISDIR(st.st_mode);
    entry.size = entry.directory ? 0 : static_cast<std::int64_t>(st.st_size);
    entry.modified = st.st_mtime;
    entries.push_back(std::move(entry));
  }
  closedir(d);
  return 0;
}

}  // namespace mero
