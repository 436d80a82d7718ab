// The directory facts of the case-blind lookup: listings read with getdents64
// into a map from the name in capitals to the entries of that spelling.
#include "platform/directory_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <unordered_map>
#include <vector>

#include "platform/dos_path.h"

namespace mero {
namespace {

// The entries of one directory: for each name in capitals, its spellings.
using TListing = std::unordered_map<std::string, std::vector<std::string>>;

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
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      listing[UpperAscii(name)].push_back(name);
    }
  }
  ::close(fd);
  return true;
}

std::string Like(const TListing& listing, const std::string& name) {
  const auto it = listing.find(UpperAscii(name));
  if (it == listing.end()) return {};
  std::string best;
  for (const std::string& entry : it->second) {
    if (entry == name) return entry;
    if (best.empty() || entry < best) best = entry;
  }
  return best;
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
