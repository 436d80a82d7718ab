// Shared set-up for screen tests: an application on a memory terminal and golden-file comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tui/application.h"
#include "tui/command_set.h"
#include "tui/desktop.h"
#include "tui/memory_terminal.h"

namespace tui::testing {

struct Screen {
  explicit Screen(int w = 80, int h = 25, ScreenKind kind = ScreenKind::Color) : term(w, h, kind) {
    ResetCommands();
    SetShowMarkers(false);
    app = std::make_unique<Application>(term);
  }
  std::string Text() {
    app->Flush(true);
    return term.Text();
  }
  std::string Attrs() {
    app->Flush(true);
    return term.AttrText();
  }
  MemoryTerminal term;
  std::unique_ptr<Application> app;
};

// Compares text with tests/fixtures/tui/<name>.txt; MERO_UPDATE_GOLDEN=1 rewrites the file.
inline void ExpectGolden(const std::string& name, const std::string& text) {
  const std::string path = std::string(MERO_FIXTURES) + "/tui/" + name + ".txt";
  const char* update = std::getenv("MERO_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << "missing golden file " << path << " (run with MERO_UPDATE_GOLDEN=1 to create it)";
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), text) << "screen differs from " << path << " (MERO_UPDATE_GOLDEN=1 rewrites it)";
}

}  // namespace tui::testing
