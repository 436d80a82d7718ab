// The terminal guard of the desktop run: a terminal smaller than 80 x 25 shows
// only a plain message while the lesson waits; once large enough again the
// desktop is shown whole, and larger sizes pass through to the application.
#include <gtest/gtest.h>

#include "tui/memory_terminal.h"
#include "ui/run_desktop.h"

namespace mero {
namespace {

tui::Cell Letter(char c) { return tui::Cell{static_cast<unsigned char>(c), 0x1F}; }

// The screen's text as one line (the message is broken at blanks).
std::string Flat(const tui::MemoryTerminal& t) {
  std::string text = t.Text();
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

TEST(SizeGuard, SmallTerminalShowsTheMessageAndSwallowsKeys) {
  tui::MemoryTerminal real(60, 20);
  TSizeGuardTerminal guard(real);
  EXPECT_TRUE(guard.TooSmall());
  EXPECT_EQ(guard.Size(), (tui::Point{80, 25}));
  EXPECT_NE(Flat(real).find("needs a terminal of at least 80 columns and 25 rows; this one has 60 x 20."),
            std::string::npos);

  // The application draws; nothing of it reaches the small screen.
  const tui::Cell row[3] = {Letter('A'), Letter('B'), Letter('C')};
  guard.WriteRow(0, 0, row, 3);
  EXPECT_EQ(real.Row(0).substr(0, 3), "The");

  // Keys typed meanwhile are dropped; the resize to 80 x 25 shows the desktop.
  real.PushKeys("Enter");
  real.PushResize(80, 25);
  real.PushKeys("Esc");
  const std::optional<tui::TerminalEvent> e = guard.NextEvent(0);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->kind, tui::TerminalEvent::Key);
  EXPECT_EQ(e->key.code, tui::kbEsc);
  EXPECT_FALSE(guard.TooSmall());
  EXPECT_EQ(real.Row(0), "ABC");
}

TEST(SizeGuard, ShrinkingAndGrowingPastTheMinimum) {
  tui::MemoryTerminal real(80, 25);
  TSizeGuardTerminal guard(real);
  EXPECT_FALSE(guard.TooSmall());
  real.PushResize(70, 25);
  real.PushResize(100, 30);
  const std::optional<tui::TerminalEvent> e = guard.NextEvent(0);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->kind, tui::TerminalEvent::Resize);  // the application follows the larger size
  EXPECT_EQ(e->newSize, (tui::Point{100, 30}));
  EXPECT_EQ(guard.Size(), (tui::Point{100, 30}));
  EXPECT_FALSE(guard.TooSmall());
}

}  // namespace
}  // namespace mero
