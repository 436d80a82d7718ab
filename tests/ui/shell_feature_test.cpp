// The desktop's DOS Shell: refused when the site or the application forbids
// it; otherwise the user's shell (SHELL, else /bin/sh) runs with no arguments
// between Suspend and Resume of the terminal, the current directory is kept,
// and a shell that cannot be started is reported.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "services/configuration.h"
#include "tui/command_set.h"
#include "tui/memory_terminal.h"
#include "ui/desktop_features.h"
#include "ui/lesson_app.h"
#include "ui/menus.h"
#include "ui/shell_run.h"
#include "ui/time_view.h"

namespace mero {
namespace {

namespace fs = std::filesystem;

constexpr tui::Command kScriptEnd = 999;

// A memory terminal that logs being handed over, and whether the shell had
// run (its marker file exists) when it was taken back.
class ShellTerminal : public tui::MemoryTerminal {
 public:
  void Suspend() override { calls.push_back("suspend"); }
  void Resume() override { calls.push_back(fs::exists(marker) ? "resume after shell" : "resume"); }
  std::vector<std::string> calls;
  fs::path marker;
};

// The application with the shell feature, and a shell script that writes
// its argument count and directory into the marker file, then leaves for /.
struct ShellScreen {
  ShellScreen() {
    char tmpl[] = "/tmp/mshXXXXXX";
    dir = mkdtemp(tmpl);
    term.marker = dir / "ran";
    script = dir / "shell.sh";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s %s' \"$#\" \"$(pwd)\" > \"" << term.marker.string()
                          << "\"\ncd /\nexit 3\n";
    fs::permissions(script, fs::perms::owner_all);
    const char* old = std::getenv("SHELL");
    if (old != nullptr) savedShell = old;
    hadShell = old != nullptr;
    setenv("SHELL", script.c_str(), 1);
    tui::ResetCommands();
    SetShellAllowed(true);
    app = std::make_unique<TLessonApp>(term);
    tui::SetShowMarkers(false);
    InstallShellFeature(*app);
  }
  ~ShellScreen() {
    app.reset();
    SetShellAllowed(true);
    if (hadShell) setenv("SHELL", savedShell.c_str(), 1);
    else unsetenv("SHELL");
    fs::remove_all(dir);
  }
  // Feeds the keys to the application's loop, which is then ended.
  void Keys(const std::string& keys) {
    term.PushKeys(keys);
    term.Then([this] { app->EndModal(kScriptEnd); });
    app->Run();
  }
  std::string Text() {
    app->Idle();
    app->clock->Update(10, 30, 0);
    app->Flush(true);
    return term.Text();
  }
  std::string Marker() {
    std::ifstream in(term.marker);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  ShellTerminal term;
  std::unique_ptr<TLessonApp> app;
  fs::path dir, script;
  std::string savedShell;
  bool hadShell = false;
};

TEST(DosShell, RefusedWhenTheSiteOrTheApplicationForbidsIt) {
  for (bool siteForbids : {true, false}) {
    ShellScreen s;
    if (siteForbids) SetShellAllowed(false);  // :NOSHELL read after the desktop was built
    else s.app->shellAllowed = false;
    bool refused = false;
    s.term.PushKeys("Alt-F \"d\"");
    s.term.Then([&] { refused = s.Text().find("Shell to DOS is disallowed.") != std::string::npos; });
    s.Keys("Enter");
    EXPECT_TRUE(refused) << siteForbids;
    EXPECT_TRUE(s.term.calls.empty()) << siteForbids;
    EXPECT_FALSE(fs::exists(s.term.marker)) << siteForbids;
  }
}

TEST(DosShell, RunsTheUsersShellWithTheTerminalHandedOverAndKeepsTheDirectory) {
  ShellScreen s;
  const fs::path before = fs::current_path();
  s.Keys("Alt-F \"d\"");
  EXPECT_EQ(s.term.calls, (std::vector<std::string>{"suspend", "resume after shell"}));
  EXPECT_EQ(s.Marker(), "0 " + before.string());
  EXPECT_EQ(fs::current_path(), before);
  // The desktop is drawn again and goes on.
  EXPECT_NE(s.Text().find("F7 Exit Program"), std::string::npos);
}

TEST(DosShell, SaysHowToReturnAndReportsAShellThatCannotStart) {
  ShellScreen s;
  std::ostringstream console;
  const std::string missing = (s.dir / "no-such-shell").string();
  setenv("SHELL", missing.c_str(), 1);
  std::string screen;
  s.term.Then([&] { screen = s.Text(); });
  s.term.PushKeys("Enter");
  DosShell(*s.app, console);
  EXPECT_EQ(console.str(), "Type exit to return...\n");
  EXPECT_EQ(s.term.calls, (std::vector<std::string>{"suspend", "resume"}));
  for (const char* part : {"The shell", "no-such-shell", "not be started"})
    EXPECT_NE(screen.find(part), std::string::npos) << part << "\n" << screen;
}

TEST(DosShell, ShellProgramIsShellElseBinSh) {
  struct Case {
    const char* value;  // nullptr: unset
    const char* program;
  } cases[] = {{nullptr, "/bin/sh"}, {"", "/bin/sh"}, {"/bin/true", "/bin/true"}};
  const char* old = std::getenv("SHELL");
  const std::string saved = old != nullptr ? old : "";
  for (const Case& c : cases) {
    if (c.value == nullptr) unsetenv("SHELL");
    else setenv("SHELL", c.value, 1);
    EXPECT_EQ(ShellProgram(), c.program);
  }
  if (old != nullptr) setenv("SHELL", saved.c_str(), 1);
  else unsetenv("SHELL");
  const TShellRun run = RunShellProgram("/bin/true");
  EXPECT_TRUE(run.started);
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace mero
