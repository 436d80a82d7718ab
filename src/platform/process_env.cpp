// The program's own directory and environment variables.
#include "platform/process_env.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace mero {

std::string ProgramDirectory() {
  std::vector<char> buf(4096);
  const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  // readlink adds no terminating zero, so the count n sets the length.
  std::string path(buf.data(), static_cast<std::size_t>(n));
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  // /opt/app/prog gives /opt/app/, and /prog gives /.
  return path.substr(0, slash + 1);
}

std::string EnvironmentValue(std::string_view name) {
  const char* v = std::getenv(std::string(name).c_str());
  return v == nullptr ? std::string() : std::string(v);
}

// Tells a variable set to nothing from one not set; EnvironmentValue returns an empty string for
// both.
bool HasEnvironment(std::string_view name) {
  return std::getenv(std::string(name).c_str()) != nullptr;
}

}  // namespace mero
