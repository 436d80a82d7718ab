// Shared set-up of the box, picker and history screen tests: a plain
// application on a memory terminal, golden files in tests/fixtures/ui/ and a
// stand-in for the lesson application's wait (returns on uncleared response
// and picker commands).
#pragma once

#include <gtest/gtest.h>

#include "golden_file.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tui/application.h"
#include "tui/command_set.h"
#include "tui/desktop.h"
#include "tui/memory_terminal.h"
#include "tui/status_line.h"

namespace mero::testing {

struct BoxScreen {
  explicit BoxScreen(int w = 80, int h = 25) : term(w, h) {
    tui::ResetCommands();
    tui::SetShowMarkers(false);
    app = std::make_unique<tui::Application>(term);
    app->SetStatusLine(new tui::StatusLine(
        app->StatusLineRect(),
        {tui::StatusDef{0, 0xFFFF,
                        {{"~F1~ Help", tui::kbF1, tui::cmHelp},
                         {"~F7~ Exit Program", tui::kbF7, tui::cmQuit},
                         {"", tui::kbEsc, tui::cmClose}}}}));
    app->Idle();
  }
  std::string Text() {
    app->Flush(true);
    return term.Text();
  }
  std::string Attrs() {
    app->Flush(true);
    return term.AttrText();
  }
  // The lesson wait: events are handled until a command of 2009 or more, or
  // 160 / 161, is left uncleared.
  tui::Command Wait() {
    for (;;) {
      tui::Event e;
      app->GetEvent(e);
      app->HandleEvent(e);
      if (e.what != tui::evCommand) continue;
      const tui::Command c = e.message.command;
      if (c >= 2009 || c == 160 || c == 161) return c;
    }
  }
  tui::MemoryTerminal term;
  std::unique_ptr<tui::Application> app;
};

// Compares text with tests/fixtures/ui/<name>.txt; MERO_UPDATE_GOLDEN=1 rewrites the file.
inline void ExpectGolden(const std::string& name, const std::string& text) {
  golden::ExpectFile("ui/" + name + ".txt", text);
}

}  // namespace mero::testing
