// Benchmarks of the text layout: a 60 KB page of mixed text and caret codes
// laid out at width 78, plus position look-ups and console rendering on it.
#include <benchmark/benchmark.h>

#include <string>

#include "exercise/text_buffer.h"
#include "format/render_rows.h"
#include "format/text_layout.h"

namespace {

// About 60 KB of paragraphs with styles, titles, indents, items and ejects.
mero::TTextBuffer MixedPage() {
  const std::string paragraph =
      "The ^Bquick^B brown fox ^Ujumps^U over the lazy dog, and ^Hhypertext^H words "
      "sit beside ^Iitalic^I and ^Rreverse^R ones; a long sentence keeps going so that "
      "it wraps at the right limit several times before the line ends.\r";
  mero::TTextBuffer text;
  int n = 0;
  // A round adds one paragraph of some 220 characters and a few codes, well under 400, so the page
  // ends just below 61,440.
  while (text.Length() + 400 < 60 * 1024) {
    ++n;
    // Rounds 1, 11, 21 and so on open with a title line of their own.
    if (n % 10 == 1) text.Append("^TSection " + std::to_string(n) + "\r");
    if (n % 7 == 0) text.Append("^]");
    // n % 9 + 1 stays between 1 and 9, so the code has a single digit: round 5 writes ^6 and round
    // 45 writes ^1.
    if (n % 5 == 0) text.Append("^" + std::to_string(n % 9 + 1) + " ");
    if (n % 13 == 0) text.Append("^C");
    text.Append(paragraph);
    // The same test stands before and after the paragraph, so each ^C put in front has its partner
    // behind.
    if (n % 13 == 0) text.Append("^C");
    if (n % 25 == 0) text.Append("^L\r");
    if (n % 17 == 0) text.Append("^E");
  }
  return text;
}

void BM_Layout60K(benchmark::State& state) {
  mero::TTextBuffer text = MixedPage();
  mero::TTextLayout layout;
  layout.SetText(&text);
  for (auto _ : state) {
    // Text and size are the same on each pass, so Invalidate comes first to ask for the whole
    // layout again.
    layout.Invalidate();
    layout.SetSize(78, 22);
    layout.Format();
    benchmark::DoNotOptimize(layout.PieceCount());
  }
  state.counters["pieces"] = layout.PieceCount();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.Length());
  // Detaches the text while both objects still exist.
  layout.SetText(nullptr);
}
BENCHMARK(BM_Layout60K);

void BM_PositionLookups60K(benchmark::State& state) {
  mero::TTextBuffer text = MixedPage();
  mero::TTextLayout layout;
  layout.SetText(&text);
  layout.SetSize(78, 22);
  layout.Format();
  uint32_t offset = 0;
  int row = 0;
  for (auto _ : state) {
    // The steps of 7919 and 37 scatter the look-ups over the page, and the modulo keeps them
    // inside it. The offsets run 7919, 15838 and on to 55433, then wrap to near the start.
    offset = (offset + 7919) % text.Length();
    row = (row + 37) % layout.LineCount();
    benchmark::DoNotOptimize(layout.PositionOf(offset));
    benchmark::DoNotOptimize(layout.OffsetAt(40, row));
  }
  layout.SetText(nullptr);
}
BENCHMARK(BM_PositionLookups60K);

void BM_RenderRows60K(benchmark::State& state) {
  mero::TTextBuffer text = MixedPage();
  for (auto _ : state) {
    // RenderRows is given the text and not a finished layout, so whatever it needs to prepare is
    // timed too.
    benchmark::DoNotOptimize(mero::RenderRows(text, 78, true));
  }
}
BENCHMARK(BM_RenderRows60K);

}  // namespace
