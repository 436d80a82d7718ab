// Finding exercise and system files: the current directory (or the path the name
// carries), the configuration directory, the program's own directory and the
// installed data directory, in that order.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mero {

// True when the file exists in one of the places; directory receives the prefix
// under which it was found ("" for the name as given), to be joined with name.
bool LocateFile(const std::string& name, std::string& directory);

// As LocateFile for the first place that holds any of the names: the places
// are tried in order and each place for every name, so a file beside the one
// named in the current directory is never passed over for one further away.
bool LocateAnyOf(const std::vector<std::string>& names, std::string& directory);
// The same with the test for a name in a place given (FileExists otherwise).
bool LocateAnyOf(const std::vector<std::string>& names, std::string& directory,
                 const std::function<bool(const std::string& path)>& exists);

}  // namespace mero
