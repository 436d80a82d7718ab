// Shared helpers of the exercise-file tests: a temporary directory of exercise
// files with controllable time stamps, and a clean start of the label store.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "exercise/compile_progress.h"
#include "services/configuration.h"
#include "services/fatal.h"
#include "services/io_errors.h"
#include "exercise/label_store.h"

namespace mero::testing {

// A temporary directory that exists as long as the object does. File names are taken relative to
// it, and whatever is created inside, by a test or by the code under test, goes with it at the
// end.
class ExerciseDir {
 public:
  ExerciseDir() {
    // mkdtemp replaces the XXXXXX in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "mero-ex-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ExerciseDir() {
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would hold the same path, and the first of the two to end would delete the other's
  // files.
  ExerciseDir(const ExerciseDir&) = delete;
  ExerciseDir& operator=(const ExerciseDir&) = delete;

  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Root() const { return path_; }

  // Binary mode keeps line ends exactly as given. The stream closes on return, so the bytes can be
  // read straight afterwards.
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // A file that cannot be opened reads as empty; Exists tells the two apart.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  // Modification time set to now + delta seconds.
  void Touch(const std::string& name, int delta) const {
    struct timespec times[2];
    // Sets access and modification time alike, in whole seconds; a negative delta makes the file
    // older.
    times[0].tv_sec = times[1].tv_sec = std::time(nullptr) + delta;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    utimensat(AT_FDCWD, Path(name).c_str(), times, 0);
  }
  // Modification time set to the given second and nanosecond.
  void SetTime(const std::string& name, std::time_t seconds, long nanoseconds) const {
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = seconds;
    times[0].tv_nsec = times[1].tv_nsec = nanoseconds;
    utimensat(AT_FDCWD, Path(name).c_str(), times, 0);
  }
  // Whole seconds only: nanoseconds given to SetTime do not show here.
  std::int64_t MTime(const std::string& name) const {
    struct stat st {};
    stat(Path(name).c_str(), &st);
    return st.st_mtime;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
      names.push_back(e.path().filename().string());
    }
    // Directory iteration has no fixed order, so sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

// Error reporting, configuration and the label store as at start-up, with a
// silent compile display.
inline void StartClean() {
  InitErrorReporting();
  InitIOErrors();
  TConfigurationInput input;
  input.currentDirectory = "/";
  // Directories that are not expected to exist keep installed files from influencing a test.
  input.programDirectory = "/nonexistent-mero-program-dir/";
  input.installDataDirectory = "/nonexistent-mero-data-dir/";
  InitConfiguration(input);
  InitLabelStore();
  SetCompileProgressFactory([] { return std::make_unique<TSilentCompileProgress>(); });
}

// Call it from TearDown, which runs before the fixture's members are destroyed: the store is then
// shut down before an ExerciseDir member deletes its files.
inline void StopClean() {
  DoneLabelStore();
  SetCompileProgressFactory({});
}

}  // namespace mero::testing
