// Desktop page cost: showing a question window with a long page (attach, lay
// out, place, draw the whole screen) and scrolling it a page at a time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "exercise/text_page.h"
#include "tui/command_set.h"
#include "tui/memory_terminal.h"
#include "ui/lesson_app.h"
#include "ui/question_window.h"
#include "ui/text_view.h"

namespace {

// Times a lesson window on an 80 by 25 in-memory terminal. One benchmark opens, shows, draws and
// closes a question window in every iteration; the other opens a single page before the loop and
// times only scrolling and drawing. Both hand their page to the app through takePendingPage.
std::string LongText(int rows) {
  std::string text;
  for (int i = 0; i < rows; ++i)
    text += "The ^Bwater^B cycle moves water between the ^Usea^U, the air and the land, row " +
            std::to_string(i) + ".\r";
  return text;
}

void BM_ShowLongQuestionPage(benchmark::State& state) {
  tui::ResetCommands();
  tui::MemoryTerminal term(80, 25);
  mero::TLessonApp app(term);
  const std::string text = LongText(static_cast<int>(state.range(0)));
  std::unique_ptr<mero::TTextPage> next;
  // Moves the page out and leaves next null, so each iteration must make a new page before
  // OpenPage.
  app.takePendingPage = [&] { return std::move(next); };
  for (auto _ : state) {
    next = std::make_unique<mero::TTextPage>();
    next->Append(text);
    app.OpenPage();
    app.TopWindow()->AddChoiceButtons("Yes|No", 1, "Hint|Give Up");
    app.SetPageKind(mero::kQuestionPage);
    app.ShowCurrentWindow();
    app.Flush(true);
    app.ClosePage();
  }
}
BENCHMARK(BM_ShowLongQuestionPage)->Arg(20)->Arg(600);

void BM_ScrollLongPage(benchmark::State& state) {
  tui::ResetCommands();
  tui::MemoryTerminal term(80, 25);
  mero::TLessonApp app(term);
  auto page = std::make_unique<mero::TTextPage>();
  page->Append(LongText(600));
  app.takePendingPage = [&] { return std::move(page); };
  app.OpenPage();
  app.SetPageKind(mero::kTextPageKind);
  app.ShowCurrentWindow();
  mero::TTextView* view = app.TopWindow()->text;
  int y = 0;
  for (auto _ : state) {
    // Wraps to stay within the page: with a view of 20 rows and a limit of 600, y runs 0, 20, ...
    // 560 and then returns to 0. The lower bound of 1 avoids a modulo by zero when the page just
    // fits the view.
    y = (y + view->size.y) % std::max(1, view->limit.y - view->size.y);
    view->ScrollTo(0, y);
    app.Flush(true);
  }
}
BENCHMARK(BM_ScrollLongPage);

}  // namespace
