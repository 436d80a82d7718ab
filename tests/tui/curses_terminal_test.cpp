// The curses terminal writing to a file with a fixed terminal type: CP437 shown as Unicode, the screen
// kind chosen from the terminal's colours and NO_COLOR, and a whole application drawn through it.
#include "tui/curses_terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tui/application.h"
#include "tui/command_set.h"
#include "tui/desktop.h"
#include "tui/window.h"

namespace tui {
namespace {

// Runs the curses terminal with a temporary file as its output and /dev/null as its input, then
// checks its properties or the bytes it wrote. FileTerminal owns the two streams and the terminal
// on them; a test draws through the terminal and calls Output() last, because that ends the
// terminal before reading the file. Only one curses terminal can exist at a time, so a test that
// tries several types gives each its own scope.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct FileTerminal {
  explicit FileTerminal(const char* term = "xterm-256color") {
    // Tests run as parallel processes: the name carries the process id.
    path = ::testing::TempDir() + "curses_out_" + std::to_string(::getpid()) + "_" +
           std::to_string(++counter) + ".txt";
    out = std::fopen(path.c_str(), "w+");
    in = std::fopen("/dev/null", "r");
    CursesTerminal::Options o;
    o.out = out;
    o.in = in;
    o.term = term;
    o.signalHandlers = false;
    terminal = std::make_unique<CursesTerminal>(o);
  }
  std::string Output() {
    // After this the terminal is null and can't be drawn on again. ReadFile opens the path
    // separately, so bytes still in the stdio buffer of out would be missed without the flush.
    terminal.reset();
    std::fflush(out);
    return ReadFile(path);
  }
  ~FileTerminal() {
    // The terminal must go while its streams are still open; if Output() has already ended it,
    // this reset does nothing.
    terminal.reset();
    std::fclose(out);
    std::fclose(in);
    std::remove(path.c_str());
  }
  static inline int counter = 0;
  std::string path;
  std::FILE* out;
  std::FILE* in;
  std::unique_ptr<CursesTerminal> terminal;
};

TEST(CursesTerminal, ShowsCp437CellsAsUnicode) {
  FileTerminal f;
  EXPECT_EQ(f.terminal->Size(), (Point{80, 24}));
  EXPECT_EQ(f.terminal->Kind(), ScreenKind::Color);
  EXPECT_GE(f.terminal->Colors(), 16);
  // Each cell is a CP437 code and a colour attribute: 0xC9 is ╔, 0xCD ═, 0xBB ╗, 0x82 é and 0xB0
  // ░. Only the characters are looked for below, not the colours.
  const Cell cells[] = {{0xC9, 0x1F}, {0xCD, 0x1F}, {0xBB, 0x9F}, {0x82, 0x70}, {0xB0, 0x71}, {'A', 0x4E}};
  f.terminal->WriteRow(2, 3, cells, 6);
  f.terminal->SetCursor({0, 0}, false);
  f.terminal->Flush();
  EXPECT_FALSE(f.terminal->NextEvent(0));  // no input from /dev/null
  const std::string out = f.Output();
  EXPECT_NE(out.find("╔"), std::string::npos);
  EXPECT_NE(out.find("═"), std::string::npos);
  EXPECT_NE(out.find("╗"), std::string::npos);
  EXPECT_NE(out.find("é"), std::string::npos);
  EXPECT_NE(out.find("░"), std::string::npos);
}

TEST(CursesTerminal, ScreenKindFollowsTheTerminalAndNoColor) {
  {
    FileTerminal f("xterm-mono");
    EXPECT_EQ(f.terminal->Kind(), ScreenKind::Monochrome);
  }
  // Set before the next terminal is built: the default xterm-256color, which is Color in the test
  // above, must now come out as Monochrome.
  setenv("NO_COLOR", "1", 1);
  {
    FileTerminal f;
    EXPECT_EQ(f.terminal->Kind(), ScreenKind::Monochrome);
    const Cell c[] = {{'x', 0x70}, {'y', 0x0F}};
    f.terminal->WriteRow(0, 0, c, 2);
    f.terminal->Flush();
    EXPECT_NE(f.Output().find("x"), std::string::npos);
  }
  // Without this the variable would still be in force for the 8-colour terminal below and for
  // later tests in the process.
  unsetenv("NO_COLOR");
  {
    FileTerminal f("xterm-color");  // 8 colours: bright colours fall back to bold
    EXPECT_EQ(f.terminal->Kind(), ScreenKind::Color);
    EXPECT_EQ(f.terminal->Colors(), 8);
  }
}

TEST(CursesTerminal, DrawsAWholeApplication) {
  FileTerminal f;
  ResetCommands();
  {
    // The application works on the terminal, so its scope closes before Output() destroys that
    // terminal.
    Application app(*f.terminal);
    app.GetDesktop();
    auto* w = new Window(Rect(2, 2, 40, 12), "Through curses", 1);
    app.GetDesktop()->Insert(w);
    app.Flush(true);
  }
  const std::string out = f.Output();
  EXPECT_NE(out.find("Through curses"), std::string::npos);
  // The title is plain ASCII, but ■ is outside it and shows that the application's cells are
  // translated too.
  EXPECT_NE(out.find("■"), std::string::npos);
}

TEST(CursesTerminal, OnlyOneAtATime) {
  FileTerminal f;
  std::FILE* in = std::fopen("/dev/null", "r");
  CursesTerminal::Options o;
  o.out = f.out;
  o.in = in;
  o.term = "xterm-256color";
  // The terminal in f is still alive here, which is what makes the second constructor throw.
  EXPECT_THROW(CursesTerminal second(o), std::runtime_error);
  std::fclose(in);
}

}  // namespace
}  // namespace tui

namespace tui {
namespace {

TEST(CursesTerminal, ProbeTellsScreensFromDumbAndUnknownTerminals) {
  const struct {
    const char* term;
    TerminalFitness fitness;
  } cases[] = {
      {"xterm-256color", TerminalFitness::Screen},
      {"vt100", TerminalFitness::Screen},
      {"dumb", TerminalFitness::NoCursorAddressing},
      {"no-such-terminal-here", TerminalFitness::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(CursesTerminal::Probe(c.term), c.fitness) << c.term;
  // Probing leaves no terminal description behind that a curses terminal would trip over.
  FileTerminal f;
  EXPECT_EQ(f.terminal->Size().x, 80);
}

}  // namespace
}  // namespace tui
