// The desktop list picker with 100 and 10,000 items (building the dialog,
// moving the cursor with redraw, incremental search) and the history window
// shown over a full history buffer after one more entry.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/bridge.h"
#include "exercise/text_page.h"
#include "tui/application.h"
#include "tui/desktop.h"
#include "tui/memory_terminal.h"
#include "ui/history_buffer.h"
#include "ui/history_window.h"
#include "ui/list_picker.h"

namespace mero::bench {
namespace {

// Adds one page per item in the same order, so the page at index i describes item i. Item 7 gets
// the text Student name 7|ID7.
void Fill(TListPicker& p, int n) {
  p.Init();
  for (int i = 0; i < n; ++i) {
    p.AddNumberedItem("Student name " + std::to_string(i) + "|ID" + std::to_string(i));
    auto page = std::make_unique<TTextPage>();
    page->Append("Description of item " + std::to_string(i) + ", a line or two of text.");
    p.pages.push_back(std::move(page));
  }
  p.twoPane = true;
  p.descriptionRows = 2;
}

void BM_ShowPicker(benchmark::State& state) {
  // The application is built on the terminal, so the terminal is declared first and destroyed
  // last.
  tui::MemoryTerminal term(80, 25);
  tui::Application app(term);
  TListPicker p;
  Fill(p, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TPickerDialog* d = ShowPicker(p, *app.GetDesktop());
    app.Flush(true);
    // The dialog is closed within the timed loop, so the figure covers building, drawing and
    // closing. Without this, dialogs would pile up on the desktop.
    DonePicker(d);
  }
}
BENCHMARK(BM_ShowPicker)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PickerCursorDown(benchmark::State& state) {
  tui::MemoryTerminal term(80, 25);
  tui::Application app(term);
  TListPicker p;
  Fill(p, static_cast<int>(state.range(0)));
  TPickerDialog* d = ShowPicker(p, *app.GetDesktop());
  for (auto _ : state) {
    // Moves down until the last item has the focus, then sends Ctrl-PgUp. With 100 items, index 99
    // fails the test 99 + 1 < 100. The cursor thus does not stay at the end, where Down would have
    // nowhere to go.
    tui::Event e = tui::Event::Key(d->List()->focused + 1 < d->List()->Range() ? tui::kbDown : tui::kbCtrlPgUp);
    app.HandleEvent(e);
    app.Flush();
  }
  DonePicker(d);
}
BENCHMARK(BM_PickerCursorDown)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PickerSearchLastItem(benchmark::State& state) {
  tui::MemoryTerminal term(80, 25);
  tui::Application app(term);
  TListPicker p;
  Fill(p, static_cast<int>(state.range(0)));
  TPickerDialog* d = ShowPicker(p, *app.GetDesktop());
  const std::string last = std::to_string(state.range(0));  // "10000. ..." is the last item
  for (auto _ : state) {
    // The number is typed one digit per key event, so an iteration sends three digits for 100
    // items and five for 10,000.
    for (char c : last) {
      tui::Event e = tui::Event::Key(tui::CharKey(static_cast<unsigned char>(c)));
      app.HandleEvent(e);
    }
    // Leaves the found item again, so that the next iteration has to search for it anew. Nothing
    // is flushed in this loop, unlike in the cursor benchmark.
    tui::Event home = tui::Event::Key(tui::kbCtrlPgUp);
    app.HandleEvent(home);
  }
  DonePicker(d);
}
BENCHMARK(BM_PickerSearchLastItem)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ShowFullHistory(benchmark::State& state) {
  tui::MemoryTerminal term(80, 25);
  tui::Application app(term);
  TTextBuffer history;
  TTextBuffer page;
  page.Append("A question page of a few lines, with ^Bbold^B words and a\rsecond line.");
  // The size cap of the history must not lie below 60,000, or this loop would not end.
  while (history.Length() < 60000) {
    AppendQuestionEntry(history, 1, "Question", &page);
    AppendAnswerLine(history, "ANSWER");
  }
  // One window over the one history buffer serves all iterations.
  THistoryWindow* w = NewHistoryWindow(app.GetDesktop()->GetExtent(), &history);
  app.GetDesktop()->Insert(w);
  for (auto _ : state) {
    // Every answer changes the history: the oldest entries go at the size cap.
    AppendQuestionEntry(history, 2, "Question", &page);
    ShowHistory(&history, app.GetDesktop());
    app.Flush(true);
    // Hidden again so that ShowHistory starts from a hidden window in the next iteration.
    w->Hide();
  }
  state.counters["bytes"] = history.Length();
}
BENCHMARK(BM_ShowFullHistory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mero::bench
