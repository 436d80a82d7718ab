// Test helper: a temporary directory tree that is removed afterwards, with small
// functions to make files and directories in it.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace mero::testing {

// Gives a test its own directory and removes it when the object goes out of scope. Names passed to
// the helpers are relative to the root and used exactly as spelt, so checks made through them do
// not depend on the case-blind lookup under test. A ScopedChdir into the tree should be declared
// after it, so that the old directory is restored before the tree is removed.
class TempTree {
 public:
  TempTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mero-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the writable buffer of a string.
    char* made = mkdtemp(pattern.data());
    root_ = made != nullptr ? made : "";
  }
  ~TempTree() {
    std::error_code ec;
    // A test may have taken permissions from the root; without them its entries could not be
    // removed. The error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root_, ec);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The root without a trailing slash.
  const std::string& Root() const { return root_; }
  std::string Path(const std::string& rel) const { return rel.empty() ? root_ : root_ + "/" + rel; }

  void Dir(const std::string& rel) const { std::filesystem::create_directories(Path(rel)); }
  void File(const std::string& rel, const std::string& contents = "") const {
    const std::filesystem::path p = Path(rel);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << contents;
  }
  std::string Read(const std::string& rel) const {
    std::ifstream in(Path(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& rel) const { return std::filesystem::exists(Path(rel)); }
  // Counts files and directories at all depths, but not the root itself.
  int Entries() const {
    int n = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(root_);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
      ++n;
    }
    return n;
  }

 private:
  std::string root_;
};

// Changes the current directory for the lifetime of the object.
class ScopedChdir {
 public:
  explicit ScopedChdir(const std::string& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~ScopedChdir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
  }

 private:
  std::filesystem::path old_;
};

}  // namespace mero::testing
