// The temporary exercise directory of the lesson loop and start-up tests.
#include "engine/loop_site.h"

#include <unistd.h>

#include <fstream>

#include "services/configuration.h"
#include "exercise/label_store.h"

namespace mero::loop_test {

namespace fs = std::filesystem;

TLoopSite::TLoopSite() {
  std::string pattern = (fs::temp_directory_path() / "mero-loop-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer.
  char* made = mkdtemp(pattern.data());
  dir_ = made != nullptr ? fs::path(made) : fs::temp_directory_path();
  TConfigurationInput input;
  // All four places point to the one directory, so exercises are looked for there.
  input.meroVariable = dir_.string();
  input.currentDirectory = dir_.string();
  input.programDirectory = dir_.string();
  input.installDataDirectory = dir_.string();
  InitConfiguration(input);
  InitLabelStore();
}

TLoopSite::~TLoopSite() {
  // Taken down in the reverse order of the constructor.
  DoneLabelStore();
  DoneConfiguration();
  // With an error code, remove_all reports a failed removal without throwing a filesystem_error
  // out of the destructor.
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

void TLoopSite::Write(const std::string& name, const std::string& text) {
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  std::ofstream(dir_ / name, std::ios::binary) << crlf;
}

}  // namespace mero::loop_test
