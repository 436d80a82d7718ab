// Shared set-up of the desktop tests: the lesson application on a memory
// terminal with a page source standing in for the engine's pending page, a
// fixed clock text for golden screens, and golden files in tests/fixtures/ui/.
#pragma once

#include <gtest/gtest.h>

#include "golden_file.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/bridge.h"
#include "exercise/lesson_variables.h"
#include "exercise/text_helpers.h"
#include "exercise/text_page.h"
#include "tui/command_set.h"
#include "tui/memory_terminal.h"
#include "ui/lesson_app.h"
#include "ui/question_window.h"
#include "ui/time_view.h"
#include "ui/window_placement.h"

namespace mero::testing {

// Ends a wait from a key script (any command below the response commands).
inline constexpr tui::Command kScriptEnd = 999;

struct AppScreen {
  explicit AppScreen(int w = 80, int h = 25) : term(w, h) {
    tui::ResetCommands();
    ClearVariables();
    SetExactCapitals(false);
    ResetAnswerVariables();
    app = std::make_unique<TLessonApp>(term);
    tui::SetShowMarkers(false);
    app->takePendingPage = [this] { return std::move(next); };
    app->pendingTitle = [this] { return next ? PageTitle(*next) : std::string(); };
  }
  ~AppScreen() {
    app.reset();
    ClearVariables();
  }
  // The next page the engine would hand over: title and text (CR line ends).
  void Page(const std::string& title, const std::string& text) {
    next = std::make_unique<TTextPage>();
    if (!title.empty()) next->SetTitle(title);
    next->Append(text);
  }
  // OpenPage with the page set up before; the caller builds the response area.
  TQuestionWindow& Open(const std::string& title, const std::string& text) {
    Page(title, text);
    app->OpenPage();
    return *app->TopWindow();
  }
  std::string Text() {
    app->Idle();
    app->clock->Update(10, 30, 0);
    app->Flush(true);
    return term.Text();
  }
  // Runs the wait over the script; returns the command that ended it.
  tui::Command Wait(const std::string& keys) {
    term.PushKeys(keys);
    return app->Run();
  }
  // Feeds the keys to the application's loop, which is then ended.
  void Keys(const std::string& keys) {
    term.PushKeys(keys);
    term.Then([this] { app->EndModal(kScriptEnd); });
    app->Run();
  }
  tui::MemoryTerminal term;
  std::unique_ptr<TLessonApp> app;
  std::unique_ptr<TTextPage> next;
};

// Compares text with tests/fixtures/ui/<name>.txt; MERO_UPDATE_GOLDEN=1 rewrites the file.
inline void ExpectScreen(const std::string& name, const std::string& text) {
  golden::ExpectFile("ui/" + name + ".txt", text);
}

}  // namespace mero::testing
