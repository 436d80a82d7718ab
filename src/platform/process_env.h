// The running program's own directory and access to environment variables.
#pragma once

#include <string>
#include <string_view>

namespace mero {

// The directory of the running program (from /proc/self/exe) with a trailing '/';
// empty when it cannot be found.
std::string ProgramDirectory();

// The value of an environment variable; empty when it is not set.
std::string EnvironmentValue(std::string_view name);
bool HasEnvironment(std::string_view name);

}  // namespace mero
