// The terminal guard of the desktop run: a terminal smaller than 80 x 20 shows
// only a plain message while the lesson waits, and the keys that end a run
// still end it; once large enough again the desktop is shown whole, and
// larger sizes pass through to the application.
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
  EXPECT_EQ(guard.Size(), (tui::Point{80, 20}));
  EXPECT_NE(Flat(real).find("needs a terminal of at least 80 columns and 20 rows; this one has 60 x 20."),
            std::string::npos);
  EXPECT_NE(Flat(real).find("or press F7, Esc or q to end it."), std::string::npos);

  // The application draws; nothing of it reaches the small screen.
  const tui::Cell row[3] = {Letter('A'), Letter('B'), Letter('C')};
  guard.WriteRow(0, 0, row, 3);
  EXPECT_EQ(real.Row(0).substr(0, 3), "The");

  // Keys typed meanwhile are dropped; the resize to 80 x 20 shows the desktop.
  real.PushKeys("Enter");
  real.PushResize(80, 20);
  real.PushKeys("Esc");
  const std::optional<tui::TerminalEvent> e = guard.NextEvent(0);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->kind, tui::TerminalEvent::Key);
  EXPECT_EQ(e->key.code, tui::kbEsc);
  EXPECT_FALSE(guard.TooSmall());
  EXPECT_EQ(real.Row(0), "ABC");
}

TEST(SizeGuard, TheKeysThatEndARunEndItOnATooSmallScreen) {
  for (const char* key : {"F7", "Esc", "q", "Q", "Ctrl-C", "Ctrl-D", "Alt-X"}) {
    tui::MemoryTerminal real(80, 19);
    TSizeGuardTerminal guard(real);
    ASSERT_TRUE(guard.TooSmall());
    real.PushKeys("x Enter F10");
    real.PushKeys(key);
    real.PushKeys("q");
    // The application gets the Exit Program key, then Enter for each page of the good-bye.
    std::optional<tui::TerminalEvent> e = guard.NextEvent(0);
    ASSERT_TRUE(e.has_value()) << key;
    EXPECT_EQ(e->key.code, tui::kbF7) << key;
    for (int i = 0; i < 3; ++i) {
      e = guard.NextEvent(100);
      ASSERT_TRUE(e.has_value()) << key;
      EXPECT_EQ(e->key.code, tui::kbEnter) << key;
    }
    EXPECT_TRUE(guard.Leaving());
    // Large enough again: the user goes on by hand.
    real.PushResize(80, 24);
    real.PushKeys("Tab");
    e = guard.NextEvent(0);
    ASSERT_TRUE(e.has_value()) << key;
    EXPECT_EQ(e->kind, tui::TerminalEvent::Resize) << key;
    e = guard.NextEvent(0);
    ASSERT_TRUE(e.has_value()) << key;
    EXPECT_EQ(e->key.code, tui::kbTab) << key;
  }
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
