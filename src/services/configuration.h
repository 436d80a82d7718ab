// The run's configuration: the configuration directory (environment variable
// MERO, option -MERO DIR or the upward search for MEROCONF), the site code, the
// data directory, the copy-drive list and whether the DOS shell is allowed.
#pragma once

#include <string>
#include <vector>

namespace mero {

// Everything the configuration is computed from, so tests need not touch the
// real process environment or current directory.
struct TConfigurationInput {
  std::vector<std::string> args;   // command-line arguments without the program name
  std::string meroVariable;        // value of the environment variable MERO ("" = unset)
  std::string currentDirectory;    // "" = the process's current directory
  std::string programDirectory;    // "" = the running program's directory
  // "" = the installed data beside the program (InstalledDataDirectory)
  std::string installDataDirectory;
};

// Computes the configuration directory, site code and data directory and clears
// the copy-drive list (shell allowed := true).
void InitConfiguration(const TConfigurationInput& input);
// The same from the real environment variable MERO and current directory.
void InitConfiguration(const std::vector<std::string>& args);
// Back to the empty state of before start-up.
void DoneConfiguration();

// Full path ending in '/', or "" when none was given or found.
const std::string& ConfigDirectory();
// First 6 characters of the first line of MEROCONF, or "".
const std::string& SiteCode();
// ConfigDirectory() + the DATA subdirectory when it exists, otherwise
// ConfigDirectory() ("" = the current directory). Ends in '/' when not empty.
const std::string& DataDirectory();
// Drive letters the student may copy to, in capitals, at most 52; "" = every drive.
const std::string& CopyDrives();
void SetCopyDrives(const std::string& drives);  // upper-cases and cuts to 52
// True unless the site file defines :NOSHELL.
bool ShellAllowed();
void SetShellAllowed(bool allowed);

// The installed data directory of a program in programDir: the data folder
// at its place relative to the program's folder (../share/mero from bin),
// when that exists, else the data folder of the configured install prefix.
std::string InstalledDataDirectory(const std::string& programDir);

// The program's own directory and the installed data directory used by
// LocateFile (from the input, or the real ones).
const std::string& ProgramDirectoryOfRun();
const std::string& InstallDataDirectory();

// Whether the upward search for MEROCONF ran and found nothing.
bool ConfigurationSearchFailed();

}  // namespace mero
