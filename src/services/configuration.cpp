// The run's configuration: configuration directory, site code, data directory,
// copy drives and the shell switch, computed once at start-up.
#include "services/configuration.h"

#include <filesystem>

#include "build_config.h"
#include "services/file_helpers.h"
#include "platform/dos_path.h"
#include "platform/dos_result.h"
#include "platform/process_env.h"

namespace mero {
namespace {

constexpr std::size_t kMaxDirectory = 79;
constexpr std::size_t kMaxSiteCode = 6;
constexpr std::size_t kMaxCopyDrives = 52;
// The loop counts from 0 through this value, so the current directory and up to four parents are
// tried: "", "../" and on to "../../../../".
constexpr int kUpwardSteps = 4;

struct Configuration {
  std::string configDir;
  std::string siteCode;
  std::string dataDir;
  std::string copyDrives;
  bool shellAllowed = true;
  std::string programDir;
  std::string installDir;
  bool searchFailed = false;
};

Configuration gConfig;

std::string Cut(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// A relative name taken from the given current directory.
std::string InBase(const std::string& base, const std::string& name) {
  // An empty base stands for the current directory of the process, against which a relative name
  // is resolved anyway.
  if (base.empty() || IsAbsoluteDosPath(name)) return name;
  return JoinPath(base, name);
}

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// The directory under which MEROCONF is found: "" (current), "../", ... or
// nothing when the search fails. From the current directory of the process
// (base empty), whose path has no links in it, a prefix that climbs past the
// root names the root again: it is not looked in twice.
bool SearchConfigFile(const std::string& base, std::string& prefix) {
  std::string candidate;
  // The directory the candidate names, when it is known ("" otherwise).
  std::string here = base.empty() ? CurrentDirectory() : std::string();
  // Without its last character the path ends in a directory name, so cutting at the last slash
  // gives the parent. A lone "/" is kept for the root test.
  if (here.size() > 1) here.pop_back();
  bool rootLookedIn = false;
  for (int step = 0; step <= kUpwardSteps; ++step) {
    if (here == "/") {
      if (rootLookedIn) return false;
      rootLookedIn = true;
    }
    if (FileExists(InBase(base, candidate + "MEROCONF"))) {
      prefix = candidate;
      return true;
    }
    candidate += "../";
    const auto slash = here.find_last_of('/');
    // Keeps `here` in step with `candidate`: "/a/b" becomes "/a", then "/", where one character
    // must stay. Started in "/a", the loop looks in "" and "../", then stops at the second "/".
    // With a base given, `here` stays empty and only the step count ends the search.
    if (slash != std::string::npos) here.erase(slash == 0 ? 1 : slash);
  }
  return false;
}

// A file that cannot be opened or has no readable first line gives an empty site code, not an
// error.
std::string ReadSiteCode(const std::string& path) {
  TTextFile file;
  if (OpenTextRead(file, path) != kDosOk) return {};
  std::string line;
  int result = kDosOk;
  if (!file.ReadLine(line, result)) line.clear();
  file.Close();
  return Cut(line, kMaxSiteCode);
}

std::string DataDirectoryOf(const std::string& base, const std::string& configDir) {
  const std::string dataName = InBase(base, configDir + "DATA");
  if (!IsDirectory(dataName)) return configDir;
  // The last component of the resolved path is used instead of the literal DATA, so a result
  // ending in "/data" gives configDir + "data/".
  const std::string found = PosixPathOf(dataName);
  const auto slash = found.find_last_of('/');
  return configDir + (slash == std::string::npos ? found : found.substr(slash + 1)) + "/";
}

}  // namespace

std::string InstalledDataDirectory(const std::string& programDir) {
  if (!programDir.empty()) {
    const std::filesystem::path beside =
        (std::filesystem::path(programDir) / MERO_DATADIR_FROM_BINDIR).lexically_normal();
    // With the error code overload a failed check throws nothing and falls through to the
    // configured prefix.
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return WithSlash(beside.string());
  }
  return WithSlash(MERO_INSTALL_DATADIR);
}

// Fills a fresh Configuration and stores it only at the end, which also resets the copy drives and
// the shell switch. The program directory comes first because the default install directory is
// derived from it.
void InitConfiguration(const TConfigurationInput& input) {
  Configuration c;
  const std::string& base = input.currentDirectory;
  c.programDir = WithSlash(input.programDirectory.empty() ? ProgramDirectory() : input.programDirectory);
  c.installDir = input.installDataDirectory.empty() ? InstalledDataDirectory(c.programDir)
                                                    : WithSlash(input.installDataDirectory);

  std::string dir = Cut(input.meroVariable, kMaxDirectory);
  // The bound leaves a closing -MERO without a value ignored. A later option replaces an earlier
  // one, and any of them replaces the variable.
  for (std::size_t i = 0; i + 1 < input.args.size(); ++i) {
    if (UpperAscii(input.args[i]) == "-MERO") dir = Cut(input.args[i + 1], kMaxDirectory);
  }

  // An empty `dir` cannot tell the cases apart: the search also gives "" when MEROCONF is in the
  // current directory, and then it must be read.
  bool readConfig = true;
  if (!dir.empty()) {
    dir = ExpandDirectory(dir, base);
  } else {
    std::string prefix;
    if (SearchConfigFile(base, prefix)) {
      dir = prefix;
    } else {
      readConfig = false;
      c.searchFailed = true;
    }
  }
  if (readConfig) c.siteCode = ReadSiteCode(InBase(base, dir + "MEROCONF"));
  // Turns a found prefix such as "../" into a full directory; "" stays as it is.
  if (!dir.empty()) dir = ExpandDirectory(dir, base);

  c.configDir = dir;
  c.dataDir = DataDirectoryOf(base, dir);
  gConfig = std::move(c);
}

// The fields left empty select the process's own current, program and install directories.
void InitConfiguration(const std::vector<std::string>& args) {
  TConfigurationInput input;
  input.args = args;
  input.meroVariable = EnvironmentValue("MERO");
  InitConfiguration(input);
}

void DoneConfiguration() { gConfig = Configuration{}; }

// The accessors return references into gConfig, so a kept reference sees the text change at the
// next InitConfiguration or DoneConfiguration.
const std::string& ConfigDirectory() { return gConfig.configDir; }
const std::string& SiteCode() { return gConfig.siteCode; }
const std::string& DataDirectory() { return gConfig.dataDir; }
const std::string& CopyDrives() { return gConfig.copyDrives; }
void SetCopyDrives(const std::string& drives) { gConfig.copyDrives = Cut(UpperAscii(drives), kMaxCopyDrives); }
bool ShellAllowed() { return gConfig.shellAllowed; }
void SetShellAllowed(bool allowed) { gConfig.shellAllowed = allowed; }
const std::string& ProgramDirectoryOfRun() { return gConfig.programDir; }
const std::string& InstallDataDirectory() { return gConfig.installDir; }
bool ConfigurationSearchFailed() { return gConfig.searchFailed; }

}  // namespace mero
