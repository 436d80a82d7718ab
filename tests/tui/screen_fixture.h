// Shared set-up for screen tests: an application on a memory terminal and golden-file comparison.
#pragma once

#include <gtest/gtest.h>

#include "golden_file.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tui/application.h"
#include "tui/command_set.h"
#include "tui/desktop.h"
#include "tui/memory_terminal.h"

namespace tui::testing {

// An application that records every command nobody handled.
class RecordingApp : public Application {
 public:
  using Application::Application;
  void HandleEvent(Event& e) override {
    Application::HandleEvent(e);
    if (e.what == evCommand) {
      commands.push_back(e.message.command);
      ClearEvent(e);
    }
  }
  std::vector<Command> commands;
};

struct Screen {
  explicit Screen(int w = 80, int h = 25, ScreenKind kind = ScreenKind::Color) : term(w, h, kind) {
    ResetCommands();
    SetShowMarkers(false);
    app = std::make_unique<RecordingApp>(term);
  }
  // Run the application's loop over the script; the loop ends when the script has run out.
  void RunScript(std::string_view keys) {
    term.PushKeys(keys);
    term.Then([this] { app->EndModal(cmQuit); });
    app->Run();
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
  std::unique_ptr<RecordingApp> app;
};

// Compares text with tests/fixtures/tui/<name>.txt; MERO_UPDATE_GOLDEN=1 rewrites the file.
inline void ExpectGolden(const std::string& name, const std::string& text) {
  golden::ExpectFile("tui/" + name + ".txt", text);
}

}  // namespace tui::testing
