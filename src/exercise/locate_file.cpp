// LocateFile: the places an exercise or system file is looked for, in order.
#include "exercise/locate_file.h"

#include "exercise/configuration.h"
#include "exercise/file_helpers.h"
#include "platform/dos_path.h"

namespace mero {

bool LocateFile(const std::string& name, std::string& directory) {
  directory.clear();
  if (name.empty()) return false;
  if (FileExists(name)) return true;
  // A name that carries a full path is only ever looked for where it says.
  if (IsAbsoluteDosPath(name)) return false;
  for (const std::string* dir : {&ConfigDirectory(), &ProgramDirectoryOfRun(), &InstallDataDirectory()}) {
    if (dir->empty()) continue;
    if (!FileExists(*dir + name)) continue;
    directory = *dir;
    return true;
  }
  return false;
}

}  // namespace mero
