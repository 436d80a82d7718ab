// Shared set-up of the fuzz targets: one scratch directory per process on a
// memory file system, and the exercise layer started as a run starts it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "exercise/compile_progress.h"
#include "services/configuration.h"
#include "services/fatal.h"
#include "services/io_errors.h"
#include "exercise/label_store.h"
#include "exercise/text_helpers.h"

namespace mero::fuzz {

// A directory made once per process (removed at exit) under /dev/shm when it
// exists, so that the targets that need real files do not wear a disk.
inline const std::string& ScratchDir() {
  static const std::string dir = [] {
    std::error_code ec;
    std::string base = std::filesystem::is_directory("/dev/shm", ec)
                           ? std::string("/dev/shm")
                           : std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/mero-fuzz-XXXXXX";
    std::string made = mkdtemp(pattern.data()) ? pattern : base;
    static std::string toRemove = made;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(toRemove, ignored);
    });
    return made;
  }();
  return dir;
}

inline std::string ScratchPath(const std::string& name) { return ScratchDir() + "/" + name; }

inline void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Error reporting, configuration and the label store as at start-up, with a
// silent compile display and retries that do not wait.
inline void StartClean() {
  InitErrorReporting();
  InitIOErrors();
  SetRetryPause([](int) {});
  ResetTextSwitches();
  TConfigurationInput input;
  input.currentDirectory = ScratchDir() + "/";
  input.programDirectory = "/nonexistent-mero-program-dir/";
  input.installDataDirectory = "/nonexistent-mero-data-dir/";
  InitConfiguration(input);
  InitLabelStore();
  SetCompileProgressFactory([] { return std::make_unique<TSilentCompileProgress>(); });
}

inline void StopClean() {
  DoneLabelStore();
  SetCompileProgressFactory({});
}

// Reads every stored line of every label of the open files, and a few lines
// by number, as the engine does while running a lesson.
inline void ReadEveryLabel() {
  std::vector<std::string> names;
  for (std::string n = FirstLabelName(); !n.empty(); n = NextLabelName()) names.push_back(n);
  for (const std::string& name : names) {
    std::string line;
    for (bool ok = StartLabel(name, line); ok; ok = ReadNextLine(line)) {
      if (line.size() > 255) std::abort();
    }
    GetLabelLine(name, 2);
    CountLabelLines(name);
  }
  LabelNamesWithPrefix(":Q");
}

}  // namespace mero::fuzz
