// The Colors dialog (groups, items, foreground and background; Apply gives
// bold text the new background of normal text; Cancel undoes Apply) and the
// Video mode toggle.
#include <gtest/gtest.h>

#include <string>

#include "app_screen.h"
#include "tui/desktop.h"
#include "tui/group.h"
#include "tui/screen_state.h"
#include "ui/colour_dialog.h"
#include "ui/colour_groups.h"
#include "ui/desktop_features.h"
#include "ui/video_mode.h"

namespace mero {
namespace {

using testing::AppScreen;
using testing::ExpectScreen;

std::uint8_t Entry(const std::string& palette, int entry) {
  return static_cast<std::uint8_t>(palette[static_cast<std::size_t>(entry - 1)]);
}

TEST(Colours, ApplyGivesBoldTextTheNewBackgroundOfNormalText) {
  struct Case {
    std::uint8_t normal;  // edited entry 64; the dialog opened with 0x1E
    std::uint8_t bold, underline, boldUnderline;
  } cases[] = {
      {0x2E, 0x2B, 0x1A, 0x2F},  // background blue -> green: 65 and 67 follow, 66 keeps its own
      {0x1F, 0x1B, 0x1A, 0x1F},  // foreground only: nothing else changes
      {0x9E, 0x9B, 0x1A, 0x9F},  // the blink bit counts as part of the background
  };
  for (const Case& c : cases) {
    std::string palette(75, '\x07');
    palette[63] = static_cast<char>(c.normal);
    palette[64] = '\x1B';
    palette[65] = '\x1A';
    palette[66] = '\x1F';
    const std::string applied = AppliedPalette(palette, 0x1E);
    EXPECT_EQ(Entry(applied, 64), c.normal);
    EXPECT_EQ(Entry(applied, 65), c.bold) << int(c.normal);
    EXPECT_EQ(Entry(applied, 66), c.underline) << int(c.normal);
    EXPECT_EQ(Entry(applied, 67), c.boldUnderline) << int(c.normal);
  }
}

TEST(Colours, GroupsNameTheirPaletteEntries) {
  const auto& groups = ColourGroups();
  ASSERT_EQ(groups.size(), 5u);
  EXPECT_EQ(groups[0].name, "Questions");
  EXPECT_EQ(groups[0].items[4].name, "Hypertext");
  EXPECT_EQ(groups[0].items[4].entry, 68);
  EXPECT_EQ(groups[3].name, "Dialogs/Calc");
  EXPECT_EQ(groups[3].items.size(), 29u);
  EXPECT_EQ(groups[3].items.back().entry, 61);
}

struct ColourScreen : AppScreen {
  ColourScreen() { InstallOptionsFeature(*app); }
  ~ColourScreen() { tui::SetShowMarkers(false); }
};

TEST(ColoursDialog, ApplyChangesTheScreenAndCancelRestoresTheOpeningColours) {
  ColourScreen s;
  const std::string opening = s.app->Palette();
  std::string shown, applied;
  // Questions / Normal Text: background one step down (blue to green), Apply.
  s.term.PushKeys("Alt-O \"c\"");
  s.term.Then([&] { shown = s.Text(); });
  s.term.PushKeys("Tab Tab Tab Down Alt-A");
  s.term.Then([&] { applied = s.app->Palette(); });
  s.Keys("Esc");
  ExpectScreen("options_colours", shown);
  EXPECT_EQ(Entry(applied, 64), 0x2E);
  EXPECT_EQ(Entry(applied, 65), 0x2B);
  EXPECT_EQ(Entry(applied, 66), Entry(opening, 66));
  EXPECT_EQ(Entry(applied, 67), 0x2F);
  EXPECT_EQ(s.app->Palette(), opening);
  // The same with OK keeps them.
  s.Keys("Alt-O \"c\" Tab Tab Tab Down Enter");
  EXPECT_EQ(Entry(s.app->Palette(), 64), 0x2E);
  EXPECT_EQ(Entry(s.app->Palette(), 65), 0x2B);
}

struct VideoScreen : AppScreen {
  explicit VideoScreen(int rows) : AppScreen(80, rows) {
    ResetVideoMode();
    InstallOptionsFeature(*app);
  }
  ~VideoScreen() { ResetVideoMode(); }
};

TEST(VideoMode, PressedTwiceReturnsToTheStartingNumberOfRows) {
  const struct {
    int start, other;
  } cases[] = {{25, 50}, {24, 50}, {30, 50}, {43, 25}, {50, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    VideoScreen s(c.start);
    const struct {
      int rows, mode, shadow;
    } steps[] = {{c.other, kSmallFontFlag, 1}, {c.start, 0, 2}};
    for (const auto& step : steps) {
      s.Keys("Alt-O \"v\"");
      EXPECT_EQ(s.term.Size().y, step.rows);
      EXPECT_EQ(s.app->size.y, step.rows);
      EXPECT_EQ(VideoMode(), step.mode);
      EXPECT_EQ(tui::Group::shadowSize.x, step.shadow);
      // Laid out again: the status line on the new last row, the desktop between.
      s.Text();
      EXPECT_NE(s.term.Row(step.rows - 1).find("F1 Help"), std::string::npos) << s.term.Text();
      EXPECT_EQ(s.app->GetDesktop()->size.y, step.rows - 2);
    }
  }
}

TEST(VideoMode, ATerminalThatCannotChangeItsSizeKeepsItsRowsAndSaysSo) {
  VideoScreen s(25);
  s.term.acceptsSizeRequests = false;
  std::string said;
  s.term.PushKeys("Alt-O \"v\"");
  s.term.Then([&] { said = s.Text(); });
  s.Keys("Enter");
  EXPECT_NE(said.find("This terminal cannot be switched to"), std::string::npos) << said;
  EXPECT_NE(said.find("50 rows; the desktop keeps its 25."), std::string::npos) << said;
  EXPECT_EQ(s.app->size.y, 25);
  EXPECT_EQ(VideoMode(), 0);
  EXPECT_EQ(tui::Group::shadowSize.x, 2);
}

}  // namespace
}  // namespace mero
