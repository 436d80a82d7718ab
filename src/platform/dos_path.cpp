// DOS spellings to POSIX paths: separators, drive prefixes, case-blind lookup of
// every component, joining and full-path expansion.
#include "platform/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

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
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
}

// The entry of dir matching name case-insensitively (first in byte order), or "".
std::string FindCaseBlind(const std::string& dir, const std::string& name) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return {};
  const std::string wanted = UpperAscii(name);
  std::string best;
  while (const dirent* e = readdir(d)) {
    const std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    if (UpperAscii(entry) != wanted) continue;
    if (best.empty() || entry < best) best = entry;
  }
  closedir(d);
  return best;
}

bool EntryExists(const std::string& path) {
  struct stat st;
  return lstat(path.empty() ? "." : path.c_str(), &st) == 0;
}

// Case-blind resolution of components below start ("" or "/").
std::string Resolve(std::string path, const std::vector<std::string>& parts) {
  // The common case first: the whole spelling, or its directory, exists as is.
  std::string whole = path;
  for (const std::string& part : parts) AppendComponent(whole, part);
  if (parts.empty() || EntryExists(whole)) return whole;
  std::string dir = path;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) AppendComponent(dir, parts[i]);
  if (EntryExists(dir)) {
    const std::string found = parts.back() == "." || parts.back() == ".." ? "" : FindCaseBlind(dir, parts.back());
    AppendComponent(dir, found.empty() ? parts.back() : found);
    return dir;
  }
  bool existing = true;
  for (const std::string& part : parts) {
    if (part == "." || part == ".." || !existing) {
      AppendComponent(path, part);
      continue;
    }
    std::string exact = path;
    AppendComponent(exact, part);
    struct stat st;
    if (lstat(exact.c_str(), &st) == 0) {
      path = exact;
      continue;
    }
    const std::string found = FindCaseBlind(path, part);
    if (found.empty()) existing = false;
    AppendComponent(path, found.empty() ? part : found);
  }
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
  const std::string_view rest = WithoutDrive(dosPath);
  return !rest.empty() && IsSeparator(rest.front());
}

std::string PosixPathOf(std::string_view dosPath) {
  if (dosPath.find('\0') != std::string_view::npos) return {};
  const std::string_view rest = WithoutDrive(dosPath);
  if (rest.empty()) return HasDrivePrefix(dosPath) ? "." : "";
  const bool absolute = IsSeparator(rest.front());
  std::string path = Resolve(absolute ? "/" : "", Components(rest));
  if (path.empty()) return ".";
  if (IsSeparator(rest.back()) && path.back() != '/') path += '/';
  return path;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string out(dir);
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
    if (from.empty() || !IsSeparator(from.front())) from = JoinPath(CurrentDirectory(), from);
    full = JoinPath(from, rest);
  }
  std::vector<std::string> kept;
  for (std::string& part : Components(full)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(std::move(part));
  }
  return Resolve("/", kept);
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
    if (errno != ERANGE || buf.size() > (1u << 20)) return {};
    buf.resize(buf.size() * 2);
  }
  std::string dir = buf.data();
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace mero
