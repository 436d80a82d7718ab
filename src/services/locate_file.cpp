// LocateFile: the places an exercise or system file is looked for, in order.
#include "services/locate_file.h"

#include "services/configuration.h"
#include "services/file_helpers.h"
#include "platform/dos_path.h"

namespace mero {

bool LocateAnyOf(const std::vector<std::string>& names, std::string& directory) {
  return LocateAnyOf(names, directory, [](const std::string& path) { return FileExists(path); });
}

bool LocateAnyOf(const std::vector<std::string>& names, std::string& directory,
                 const std::function<bool(const std::string& path)>& exists) {
  directory.clear();
  bool absolute = false;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    if (exists(name)) return true;
    // A name that carries a full path is only ever looked for where it says.
    absolute = absolute || IsAbsoluteDosPath(name);
  }
  if (absolute) return false;
  for (const std::string* dir : {&ConfigDirectory(), &ProgramDirectoryOfRun(), &InstallDataDirectory()}) {
    if (dir->empty()) continue;
    for (const std::string& name : names) {
      if (name.empty() || !exists(*dir + name)) continue;
      directory = *dir;
      return true;
    }
  }
  return false;
}

bool LocateFile(const std::string& name, std::string& directory) { return LocateAnyOf({name}, directory); }

}  // namespace mero
