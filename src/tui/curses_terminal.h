// The terminal on ncursesw: CP437 cells shown as Unicode, DOS attributes as colour pairs, keys
// decoded to BIOS codes, xterm mouse, resizes; the terminal is restored on exit and fatal signals,
// and given back to the shell while the program is stopped (SIGTSTP).
// Input is read from the file descriptor directly: a lone Esc is taken at once, however fast keys
// and mouse reports come in one read.
#pragma once

#include <cstdio>
#include <memory>

#include "tui/terminal.h"

namespace tui {

// What a terminal description says about drawing a desktop on it.
enum class TerminalFitness {
  Screen,              // the cursor goes to any cell: a desktop can be drawn
  NoCursorAddressing,  // a dumb or printing terminal: only lines of text
  Unknown,             // no description of this terminal
};

class CursesTerminal : public Terminal {
 public:
  struct Options {
    std::FILE* out = nullptr;    // default: the controlling terminal (stdout)
    std::FILE* in = nullptr;     // default: stdin
    const char* term = nullptr;  // default: $TERM
    bool mouse = true;
    bool signalHandlers = true;  // restore the terminal on fatal signals
    int sizeRequestWaitMs = 500;  // how long a size request waits for the terminal to take it
  };
  CursesTerminal();
  explicit CursesTerminal(const Options& options);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  Point Size() const override;
  ScreenKind Kind() const override { return kind_; }
  void WriteRow(int x, int y, const Cell* cells, int count) override;
  void SetCursor(Point where, bool visible) override;
  std::optional<TerminalEvent> NextEvent(int timeoutMs) override;
  void Flush() override;
  void Suspend() override;
  void Resume() override;
  // xterm's window operation (CSI 8 ; rows ; cols t) where TERM names an
  // xterm-like terminal; true once the terminal's size is the one asked for.
  bool RequestSize(Point size) override;
  int Colors() const;
  // The fitness of the terminal named term (nullptr: $TERM), read from its description.
  static TerminalFitness Probe(const char* term = nullptr);

 private:
  // A stop asked for by SIGTSTP: the terminal is given back, the program stops, and once it is
  // continued the terminal is taken again and the screen drawn anew.
  void StopHere();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  ScreenKind kind_ = ScreenKind::Color;
};

}  // namespace tui
