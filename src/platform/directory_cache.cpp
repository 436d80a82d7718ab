// The directory facts of the case-blind lookup: listings read with getdents64
// into the names one after another, looked through for a name ignoring case.
#include "platform/directory_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <string_view>
#include <unordered_map>

namespace mero {
namespace {

// The entries of one directory, each as its length (a byte: a name has at
// most 255) and its bytes, one after another: a lookup looks at every name,
// which costs less than sorting them into a table, for a directory of a few
// hundred names looked up a few times.
using TListing = std::string;

struct Facts {
  bool keep = false;
  std::unordered_map<std::string, TListing> listings;
  std::unordered_map<std::string, TResolvedDirectory> directories;
  long reads = 0;
};

Facts& F() {
  static Facts facts;
  return facts;
}

bool ReadListing(const std::string& dir, TListing& listing) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  ++F().reads;
  alignas(8) char buf[32768];
  for (;;) {
    const ssize_t n = getdents64(fd, buf, sizeof buf);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const struct dirent64*>(buf + at);
      at += e->d_reclen;
      const std::string_view name = e->d_name;
      if (name == "." || name == ".." || name.size() > 255) continue;
      listing.push_back(static_cast<char>(name.size()));
      listing.append(name);
    }
  }
  ::close(fd);
  return true;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

std::string Like(const TListing& listing, const std::string& name) {
  std::string_view best;
  for (std::size_t at = 0; at < listing.size();) {
    const std::size_t length = static_cast<unsigned char>(listing[at]);
    const std::string_view entry(listing.data() + at + 1, length);
    at += 1 + length;
    if (length != name.size() || !SameIgnoringCase(entry, name)) continue;
    if (entry == name) return name;
    if (best.empty() || entry < best) best = entry;
  }
  return std::string(best);
}

}  // namespace

void KeepDirectoryFacts(bool on) {
  F().keep = on;
  ForgetDirectoryFacts();
}

void ForgetDirectoryListings() { F().listings.clear(); }

void ForgetDirectoryFacts() {
  F().listings.clear();
  F().directories.clear();
}

std::string DirectoryEntryLike(const std::string& dir, const std::string& name) {
  Facts& f = F();
  if (!f.keep) {
    TListing listing;
    if (!ReadListing(dir, listing)) return {};
    return Like(listing, name);
  }
  auto it = f.listings.find(dir);
  if (it == f.listings.end()) {
    TListing listing;
    // A directory that cannot be read is asked again next time.
    if (!ReadListing(dir, listing)) return {};
    it = f.listings.emplace(dir, std::move(listing)).first;
  }
  return Like(it->second, name);
}

bool KnownDirectory(const std::string& key, TResolvedDirectory& resolved) {
  const Facts& f = F();
  if (!f.keep) return false;
  const auto it = f.directories.find(key);
  if (it == f.directories.end()) return false;
  resolved = it->second;
  return true;
}

void RememberDirectory(const std::string& key, const TResolvedDirectory& resolved) {
  if (F().keep) F().directories[key] = resolved;
}

long DirectoryReads() { return F().reads; }

}  // namespace mero
