// Golden-file comparison for screen tests: the text is compared with a file
// under tests/fixtures/; MERO_UPDATE_GOLDEN=1 rewrites the file instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace golden {

// path is relative to the fixtures folder, e.g. "ui/about_box.txt".
inline void ExpectFile(const std::string& relative, const std::string& text) {
  const std::string path = std::string(MERO_FIXTURES) + "/" + relative;
  const char* update = std::getenv("MERO_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << "missing golden file " << path << " (MERO_UPDATE_GOLDEN=1 creates it)";
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), text) << "screen differs from " << path << " (MERO_UPDATE_GOLDEN=1 rewrites it)";
}

}  // namespace golden
