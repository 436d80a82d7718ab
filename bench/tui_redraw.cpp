// Redraw cost through the curses terminal writing to a file (TERM fixed to xterm-256color): a full
// screen that changes everywhere, and a single changed cell; bytes written and time per redraw.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "tui/application.h"
#include "tui/command_set.h"
#include "tui/curses_terminal.h"
#include "tui/desktop.h"
#include "tui/memory_terminal.h"
#include "tui/window.h"

namespace {

// Owns the two streams and the curses terminal that works on them. The streams are opened first
// because the terminal's options carry their pointers, and they have to stay open for as long as
// the terminal exists.
struct FileScreen {
  FileScreen() {
    out = std::tmpfile();
    in = std::fopen("/dev/null", "r");
    tui::CursesTerminal::Options o;
    o.out = out;
    o.in = in;
    o.term = "xterm-256color";
    o.signalHandlers = false;
    o.mouse = false;
    terminal = std::make_unique<tui::CursesTerminal>(o);
  }
  ~FileScreen() {
    // The terminal goes before its streams are closed. Left to the member's own destruction it
    // would go after this body, when both streams are already closed.
    terminal.reset();
    std::fclose(out);
    std::fclose(in);
  }
  // The temporary file starts empty, so its stream position serves as the count of bytes written
  // so far. Callers take it before and after the loop and use the difference.
  long Written() {
    std::fflush(out);
    return std::ftell(out);
  }
  std::FILE* out;
  std::FILE* in;
  std::unique_ptr<tui::CursesTerminal> terminal;
};

void BM_FullScreenRedraw(benchmark::State& state) {
  FileScreen f;
  tui::ResetCommands();
  tui::Application app(*f.terminal);
  auto* w = new tui::Window(tui::Rect(5, 2, 75, 20), "Redraw", 1);
  app.GetDesktop()->Insert(w);
  // Paints the first screen before the start mark is taken, so the set-up output is not counted in
  // bytes_per_redraw.
  app.Flush(true);
  const long start = f.Written();
  bool flip = false;
  for (auto _ : state) {
    // Every cell changes: the pattern and the window's colours swap on each pass.
    flip = !flip;
    app.GetDesktop()->GetBackground()->pattern = flip ? 0xB1 : 0xB0;
    w->palette = flip ? tui::WindowPalette::Cyan : tui::WindowPalette::Blue;
    app.Flush(true);
  }
  const long bytes = f.Written() - start;
  // The mean over all passes: 10 passes that write 25000 bytes give 2500. The casts keep the
  // fraction that an integer division would drop.
  state.counters["bytes_per_redraw"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FullScreenRedraw);

void BM_OneCellChange(benchmark::State& state) {
  FileScreen f;
  tui::Cell screen[80];
  for (int y = 0; y < 24; ++y) {
    // One row buffer serves all 24 rows, giving a uniform screen that has no view or application
    // behind it.
    for (auto& c : screen) c = {0xB0, 0x71};
    f.terminal->WriteRow(0, y, screen, 80);
  }
  // The uniform screen has to be out before the start mark, or its bytes would be charged to the
  // single-cell passes.
  f.terminal->Flush();
  const long start = f.Written();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    // Character and attribute both alternate, X with 0x1F and O with 0x4E, so a pass never repeats
    // the cell of the pass before and there is a change to send each time.
    const tui::Cell c{static_cast<unsigned char>(flip ? 'X' : 'O'), static_cast<std::uint8_t>(flip ? 0x1F : 0x4E)};
    f.terminal->WriteRow(40, 12, &c, 1);
    f.terminal->Flush();
  }
  const long bytes = f.Written() - start;
  state.counters["bytes_per_redraw"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OneCellChange);

void BM_OneCellChangeThroughViews(benchmark::State& state) {
  // The application repaints every view into its buffer; curses sends only the changed cell.
  FileScreen f;
  tui::ResetCommands();
  tui::Application app(*f.terminal);
  auto* w = new tui::Window(tui::Rect(5, 2, 75, 20), "Redraw", 1);
  app.GetDesktop()->Insert(w);
  app.Flush(true);
  const long start = f.Written();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    // The two titles have the same length and differ in the last letter alone. The window starts
    // as Redraw and the first pass sets RedraW, so the first pass changes a cell too.
    w->SetTitle(flip ? "RedraW" : "Redraw");
    app.Flush();
  }
  const long bytes = f.Written() - start;
  state.counters["bytes_per_redraw"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OneCellChangeThroughViews);

// Times the painting of overlapping views without curses or a file behind it, so there is no byte
// counter here.
void BM_PaintViewsToMemory(benchmark::State& state) {
  tui::MemoryTerminal term(80, 25);
  tui::ResetCommands();
  tui::Application app(term);
  // Each window lies two columns right of and one row below the one before. The last, i = 9, runs
  // from (18, 9) to (58, 21), still inside the 80 by 25 screen.
  for (int i = 0; i < 10; ++i) app.GetDesktop()->Insert(new tui::Window(tui::Rect(i * 2, i, i * 2 + 40, i + 12), "W", i));
  for (auto _ : state) app.Flush(true);
}
BENCHMARK(BM_PaintViewsToMemory);

}  // namespace
