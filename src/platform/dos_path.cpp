// DOS spellings to POSIX paths: separators, drive prefixes, case-blind lookup of
// every component, joining and full-path expansion.
#include "platform/dos_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/directory_cache.h"

namespace mero {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool HasDrivePrefix(std::string_view p) {
  if (p.size() < 2 || p[1] != ':') return false;
  const char c = p[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view WithoutDrive(std::string_view p) {
  return HasDrivePrefix(p) ? p.substr(2) : p;
}

// Runs of separators and those at either end give no empty parts: "\a\\b\" yields a and b. Whether
// the spelling was absolute or ended in a separator is lost, so callers test that on the text.
std::vector<std::string> Components(std::string_view p) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : p) {
    if (!IsSeparator(c)) {
      part += c;
      continue;
    }
    if (!part.empty()) parts.push_back(part);
    part.clear();
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

void AppendComponent(std::string& path, const std::string& name) {
  // An empty path stays relative ("" and "a" give "a") and the root gets no second slash ("/" and
  // "a" give "/a").
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
}

bool EntryExists(const std::string& path) {
  struct stat st;
  // lstat does not follow the last link, so a symbolic link that leads nowhere still counts as an
  // existing entry.
  return lstat(path.empty() ? "." : path.c_str(), &st) == 0;
}

bool IsDotName(const std::string& part) { return part == "." || part == ".."; }

// Whether the spelling is made of "." and ".." only (always a directory).
bool OnlyDots(const std::vector<std::string>& parts, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!IsDotName(parts[i])) return false;
  }
  return true;
}

bool IsDirectoryPath(const std::string& path) {
  struct stat st;
  // stat follows links, so a link to a directory serves as a directory.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The first count components below start ("" or "/"), each looked up
// case-blind: an existing directory's spelling on disk, else the spelling
// given from the first missing component on.
TResolvedDirectory ResolveDirectory(const std::string& start, const std::vector<std::string>& parts,
                                    std::size_t count) {
  if (count == 0 || OnlyDots(parts, count)) {
    std::string path = start;
    for (std::size_t i = 0; i < count; ++i) AppendComponent(path, parts[i]);
    return {path, true};
  }
  std::string key = start;
  for (std::size_t i = 0; i < count; ++i) AppendComponent(key, parts[i]);
  TResolvedDirectory resolved;
  if (KnownDirectory(key, resolved)) return resolved;
  // The deepest part of the spelling that exists as it is spelt (the whole of
  // it, usually); the rest is looked up component by component.
  std::size_t exact = count;
  std::string path = key;
  // Shortens the spelling from its end. With a/b/c on disk and "a/B/c" asked for, "a/B/c" and
  // "a/B" fail and "a" fits, so exact is 1. The loop below then finds b in the listing of a and
  // takes c as spelt, without reading a/b.
  while (exact > 0 && !IsDirectoryPath(path)) {
    --exact;
    path = start;
    for (std::size_t i = 0; i < exact; ++i) AppendComponent(path, parts[i]);
    // With no parts or only dots left, the rest counts as a directory without another stat.
    if (OnlyDots(parts, exact)) break;
  }
  bool existing = true;
  for (std::size_t i = exact; i < count; ++i) {
    const std::string& part = parts[i];
    // Dot names are passed on as they are, not searched for in a listing. Below a missing
    // component nothing can be found, so the remaining parts keep the given spelling.
    if (IsDotName(part) || !existing) {
      AppendComponent(path, part);
      continue;
    }
    // Right below the part that exists as spelt, the exact name is missing;
    // further down it may be there again.
    if (i > exact) {
      std::string spelt = path;
      AppendComponent(spelt, part);
      if (EntryExists(spelt)) {
        path = spelt;
        continue;
      }
    }
    const std::string found = DirectoryEntryLike(path, part);
    if (found.empty()) existing = false;
    AppendComponent(path, found.empty() ? part : found);
  }
  resolved = {path, existing};
  // A missing directory is remembered too, so once it has been created ForgetDirectoryFacts is
  // needed; otherwise, with the cache on, it would go on being reported as missing.
  RememberDirectory(key, resolved);
  return resolved;
}

// Case-blind resolution of components below start ("" or "/"); exists tells
// whether the last component was found.
std::string Resolve(const std::string& start, const std::vector<std::string>& parts, bool& exists) {
  exists = true;
  if (parts.empty()) return start;
  std::string key = start;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) AppendComponent(key, parts[i]);
  std::string whole = key;
  AppendComponent(whole, parts.back());
  TResolvedDirectory dir;
  bool wholeMissing = false;
  // A directory already resolved skips the test of the whole spelling, as its name on disk may
  // differ from key; the exact name is then tried below the resolved path.
  if (!KnownDirectory(key, dir)) {
    // The common case first: the whole spelling exists as it is.
    if (EntryExists(whole)) {
      // If the whole path exists, so does its directory as spelt, which is worth keeping for the
      // next name in it. A single component has no directory part to remember.
      if (parts.size() > 1) RememberDirectory(key, {key, true});
      return whole;
    }
    wholeMissing = true;
    dir = ResolveDirectory(start, parts, parts.size() - 1);
  }
  const std::string& last = parts.back();
  std::string path = dir.path;
  if (!dir.exists || IsDotName(last)) {
    AppendComponent(path, last);
    // Below a missing directory the lstat is skipped and the path is returned as spelt, with
    // exists false.
    exists = dir.exists && EntryExists(path);
    return path;
  }
  std::string exact = path;
  AppendComponent(exact, last);
  // (The exact name was just looked for when the directory is spelt as it is.)
  if (!(wholeMissing && exact == whole) && EntryExists(exact)) return exact;
  const std::string found = DirectoryEntryLike(dir.path, last);
  exists = !found.empty();
  AppendComponent(path, found.empty() ? last : found);
  return path;
}

}  // namespace

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool IsAbsoluteDosPath(std::string_view dosPath) {
  // "C:\x" and "\x" are absolute; "C:x" is not, since after the drive it starts with a name.
  const std::string_view rest = WithoutDrive(dosPath);
  return !rest.empty() && IsSeparator(rest.front());
}

std::string PosixPathOf(std::string_view dosPath) {
  bool exists = false;
  return PosixPathOf(dosPath, exists);
}

std::string PosixPathOf(std::string_view dosPath, bool& exists) {
  exists = false;
  // The system calls take C strings, so a NUL would cut the name short and a different file would
  // be used.
  if (dosPath.find('\0') != std::string_view::npos) return {};
  const std::string_view rest = WithoutDrive(dosPath);
  if (rest.empty()) {
    // "C:" alone is the current directory and exists; an empty spelling names nothing.
    exists = HasDrivePrefix(dosPath);
    return exists ? "." : "";
  }
  const bool absolute = IsSeparator(rest.front());
  std::string path = Resolve(absolute ? "/" : "", Components(rest), exists);
  if (path.empty()) return ".";
  // Components dropped the trailing separator, so it is put back here, except after the root,
  // which already ends in one.
  if (IsSeparator(rest.back()) && path.back() != '/') path += '/';
  return path;
}

bool SplitForLookup(std::string_view dosPath, TLookupPath& out) {
  out = TLookupPath{};
  if (dosPath.find('\0') != std::string_view::npos) return false;
  const std::string_view rest = WithoutDrive(dosPath);
  if (rest.empty() || IsSeparator(rest.back())) return false;
  const std::vector<std::string> parts = Components(rest);
  if (parts.empty() || IsDotName(parts.back())) return false;
  const std::string start = IsSeparator(rest.front()) ? "/" : "";
  // The last part is left out of the resolution, so the caller's own open or stat is the first
  // look at it. A bare name has count 0 and gives directory "" with directoryExists true.
  const TResolvedDirectory dir = ResolveDirectory(start, parts, parts.size() - 1);
  out.directory = dir.path;
  out.directoryExists = dir.exists;
  out.name = parts.back();
  return true;
}

std::string PathIn(const std::string& directory, const std::string& name) {
  std::string path = directory;
  AppendComponent(path, name);
  return path;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string out(dir);
  // Nothing is added after a colon: "C:" and "x" give "C:x", relative to the current directory,
  // while "C:/x" would name the root.
  if (!out.empty() && !IsSeparator(out.back()) && out.back() != ':') out += '/';
  out += name;
  return out;
}

std::string ExpandPath(std::string_view dosPath, std::string_view base) {
  if (dosPath.find('\0') != std::string_view::npos) return {};
  const std::string_view rest = WithoutDrive(dosPath);
  std::string full;
  if (!rest.empty() && IsSeparator(rest.front())) {
    full = std::string(rest);
  } else {
    std::string from = base.empty() ? CurrentDirectory() : std::string(WithoutDrive(base));
    // A relative base is itself taken from the current directory, and so is one that was just a
    // drive prefix.
    if (from.empty() || !IsSeparator(from.front())) from = JoinPath(CurrentDirectory(), from);
    full = JoinPath(from, rest);
  }
  std::vector<std::string> kept;
  for (std::string& part : Components(full)) {
    if (part == ".") continue;
    // "..\b" with base "C:\x\y" becomes \x\y/..\b, whose parts reduce to x and b, giving /x/b. At
    // the root ".." has nothing to remove and is dropped. The text alone decides, so a symbolic
    // link before ".." is not followed.
    if (part == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(std::move(part));
  }
  bool exists = false;
  // Whether the path exists is not passed on; missing components come back as spelt.
  return Resolve("/", kept, exists);
}

std::string ExpandDirectory(std::string_view dosDir, std::string_view base) {
  std::string path = ExpandPath(dosDir, base);
  if (path.empty()) return {};
  if (path.back() != '/') path += '/';
  return path;
}

std::string CurrentDirectory() {
  std::vector<char> buf(4096);
  while (getcwd(buf.data(), buf.size()) == nullptr) {
    // ERANGE means the buffer is too small, so it doubles from 4096 bytes; the last try is made
    // with 2 MiB. Other errors give up at once.
    if (errno != ERANGE || buf.size() > (1u << 20)) return {};
    buf.resize(buf.size() * 2);
  }
  std::string dir = buf.data();
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace mero
