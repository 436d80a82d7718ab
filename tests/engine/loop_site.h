// Test set-up for the lesson loop and start-up tests: exercise files written
// to a temporary directory that the configuration and label store look in.
#pragma once

#include <filesystem>
#include <string>

namespace mero::loop_test {

class TLoopSite {
 public:
  TLoopSite();  // fresh label store, configuration over the directory
  ~TLoopSite();
  TLoopSite(const TLoopSite&) = delete;
  TLoopSite& operator=(const TLoopSite&) = delete;

  // Writes an exercise text ("\n" line ends become CR LF).
  void Write(const std::string& name, const std::string& text);
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace mero::loop_test
