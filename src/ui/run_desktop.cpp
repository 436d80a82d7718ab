// The desktop run: terminal, application and front end around RunProgram,
// with the terminal restored before the closing messages are printed.
#include "ui/run_desktop.h"

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>

#include "engine/bridge.h"
#include "engine/startup.h"
#include "platform/std_streams.h"
#include "services/dialogs.h"
#include "services/fatal.h"
#include "services/program_end.h"
#include "tui/curses_terminal.h"
#include "ui/desktop_features.h"
#include "ui/desktop_front_end.h"
#include "ui/lesson_app.h"
#include "ui/progress_window.h"

namespace mero {

namespace {

// Enter keys the good-bye may take while the screen is too small; more means something waits for
// another answer, and the keys stop.
constexpr int kMaxLeavingEnters = 200;
// F7 keys given while a dialog keeps the good-bye from starting; then the run waits, the last
// dialog open, until the screen is large enough to show it (notes not saved ask so).
constexpr int kMaxLeavingQuits = 20;

// The keys that end the run while the screen is too small.
bool EndsTheRun(const tui::KeyInfo& k) {
  return k.code == tui::kbF7 || k.code == tui::kbEsc || k.code == tui::CharKey('q') || k.code == tui::CharKey('Q') ||
         k.code == tui::CtrlKey('C') || k.code == tui::CtrlKey('D') || k.code == tui::AltKey('X');
}

tui::TerminalEvent KeyEvent(tui::KeyCode code) {
  tui::TerminalEvent e;
  e.kind = tui::TerminalEvent::Key;
  e.key = {code, 0};
  return e;
}

}  // namespace

std::string TooSmallMessage(int columns, int rows) {
  return "The lesson needs a terminal of at least " + std::to_string(kMinDesktopColumns) + " columns and " +
         std::to_string(kMinDesktopRows) + " rows; this one has " + std::to_string(columns) + " x " +
         std::to_string(rows) + ". Enlarge it to go on with the lesson, or press F7, Esc or q to end it.";
}

TSizeGuardTerminal::TSizeGuardTerminal(tui::Terminal& real) : real_(real) {
  const tui::Point s = real_.Size();
  size_ = {std::max(s.x, kMinDesktopColumns), std::max(s.y, kMinDesktopRows)};
  shadow_.assign(static_cast<std::size_t>(size_.x * size_.y), tui::Cell{});
  tooSmall_ = s.x < kMinDesktopColumns || s.y < kMinDesktopRows;
  if (tooSmall_) ShowMessage();
}

void TSizeGuardTerminal::WriteRow(int x, int y, const tui::Cell* cells, int count) {
  if (y < 0 || y >= size_.y || x < 0 || x >= size_.x) return;
  const int n = std::min(count, size_.x - x);
  std::copy_n(cells, n, shadow_.begin() + static_cast<std::ptrdiff_t>(y * size_.x + x));
  if (!tooSmall_) real_.WriteRow(x, y, cells, n);
}

void TSizeGuardTerminal::SetCursor(tui::Point where, bool visible) {
  cursor_ = where;
  cursorVisible_ = visible;
  if (!tooSmall_) real_.SetCursor(where, visible);
}

void TSizeGuardTerminal::ShowMessage() {
  const tui::Point s = real_.Size();
  const int width = std::max(1, s.x);
  // The message broken at blanks into lines of the terminal's width.
  std::vector<std::string> lines(1);
  std::string word;
  const std::string text = TooSmallMessage(s.x, s.y) + " ";
  for (char c : text) {
    if (c != ' ') {
      word += c;
      continue;
    }
    std::string& line = lines.back();
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word.substr(0, static_cast<std::size_t>(width));
    word.clear();
  }
  std::vector<tui::Cell> row(static_cast<std::size_t>(width));
  for (int y = 0; y < s.y; ++y) {
    std::fill(row.begin(), row.end(), tui::Cell{' ', 0x07});
    const std::string line = y < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(y)] : "";
    for (std::size_t x = 0; x < line.size() && x < row.size(); ++x) row[x].ch = static_cast<unsigned char>(line[x]);
    real_.WriteRow(0, y, row.data(), width);
  }
  real_.SetCursor({0, 0}, false);
  real_.Flush();
}

void TSizeGuardTerminal::ShowScreen() {
  for (int y = 0; y < size_.y; ++y)
    real_.WriteRow(0, y, shadow_.data() + static_cast<std::ptrdiff_t>(y * size_.x), size_.x);
  real_.SetCursor(cursor_, cursorVisible_);
  real_.Flush();
}

std::optional<tui::TerminalEvent> TSizeGuardTerminal::NextEvent(int timeoutMs) {
  while (true) {
    // Leaving on a screen too small: every page of the good-bye is passed with Enter.
    // Until the good-bye starts only F7 is given, a few times: Enter would answer the lesson.
    const bool waitingForExit = exitStarted_ && !exitStarted_();
    const bool pass =
        tooSmall_ && leaving_ && (waitingForExit ? quits_ < kMaxLeavingQuits : enters_ < kMaxLeavingEnters);
    std::optional<tui::TerminalEvent> e = real_.NextEvent(pass ? 0 : timeoutMs);
    if (!e) {
      if (!pass) return e;
      if (waitingForExit) {
        ++quits_;
        if (closeDialog_) closeDialog_();
        return KeyEvent(tui::kbF7);
      }
      ++enters_;
      return KeyEvent(tui::kbEnter);
    }
    if (e->kind != tui::TerminalEvent::Resize) {
      if (!tooSmall_) return e;
      // The lesson waits until it can be seen; only the keys that end it count.
      if (e->kind == tui::TerminalEvent::Key && EndsTheRun(e->key) && !leaving_) {
        leaving_ = true;
        return KeyEvent(tui::kbF7);
      }
      continue;
    }
    const tui::Point s = e->newSize;
    const bool small = s.x < kMinDesktopColumns || s.y < kMinDesktopRows;
    if (small) {
      tooSmall_ = true;
      ShowMessage();
      continue;
    }
    const bool wasSmall = tooSmall_;
    tooSmall_ = false;
    if (s == size_) {
      if (wasSmall) ShowScreen();
      continue;
    }
    size_ = s;
    shadow_.assign(static_cast<std::size_t>(size_.x * size_.y), tui::Cell{});
    return e;  // the application lays itself out again and repaints everything
  }
}

bool TerminalShowsDesktop() {
  return tui::CursesTerminal::Probe() != tui::TerminalFitness::NoCursorAddressing;
}

int RunDesktopLesson(const std::vector<std::string>& engineArgs) {
  ProgramEnd end;
  bool ended = false;
  std::string unexpected;
  {
    std::unique_ptr<tui::CursesTerminal> terminal;
    try {
      terminal = std::make_unique<tui::CursesTerminal>();
    } catch (const std::exception& e) {
      std::cerr << "mero: the desktop cannot start on this terminal: " << e.what()
                << "\nName the terminal's type in TERM, or use --console for the line mode.\n";
      return 1;
    }
    TSizeGuardTerminal guard(*terminal);
    auto app = std::make_unique<TLessonApp>(guard);
    guard.SetLeavingHooks([] { return HasBridge() && Bridge().InsideExit(); },
                          [lesson = app.get()] {
                            tui::View* top = lesson->TopView();
                            if (top != nullptr && top != lesson) top->EndModal(tui::cmCancel);
                          });
    auto frontEnd = std::make_unique<TDesktopFrontEnd>(*app);
    // An exercise compiled during the run shows its progress in a window,
    // not on a screen that curses owns.
    InstallDesktopCompileProgress(*app);
    InstallDesktopFeatures(*app);
    RegisterBridge(frontEnd.get());
    RegisterDialogs(frontEnd.get());
    try {
      RunProgram(engineArgs);
    } catch (const ProgramEnd& e) {
      end = e;
      ended = true;
    } catch (const std::exception& e) {
      unexpected = e.what();
    } catch (...) {
      unexpected = "unknown exception";
    }
    RegisterDialogs(nullptr);
    UninstallDesktopCompileProgress();
    frontEnd.reset();
    app.reset();
    // The terminal is restored here, before anything is printed.
  }
  if (!ended) {
    PrintContactBlockIfUnexpected(std::cout);
    std::cerr << "mero: unexpected error: " << unexpected << "\n";
    return 1;
  }
  // The box showed the message on the terminal; a standard error that goes
  // elsewhere (a log) gets it as well.
  std::cout.flush();
  if (end.kind != ProgramEnd::Kind::Normal && !end.message.empty() && !IsTerminal(STDERR_FILENO))
    PrintEndMessage(end.message);
  return end.exitCode;
}

}  // namespace mero
