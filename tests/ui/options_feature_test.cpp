// The Options dialog of the Options menu: its controls and the defaults it
// opens with, the keys that change the placement options, Cancel, and the
// open question windows placed again at once after OK.
#include <gtest/gtest.h>

#include <string>

#include "app_screen.h"
#include "tui/dialog.h"
#include "tui/mouse_settings.h"
#include "ui/desktop_features.h"

namespace mero {
namespace {

using testing::AppScreen;
using testing::ExpectScreen;

// PlacementOptions() returns a reference to settings that outlast the screen, so they go back to
// their defaults before the feature is installed and again at the end. Otherwise one test's
// choices would decide where the next test's windows go.
struct OptionsScreen : AppScreen {
  OptionsScreen() {
    PlacementOptions() = TPlacementOptions{};
    InstallOptionsFeature(*app);
  }
  ~OptionsScreen() { PlacementOptions() = TPlacementOptions{}; }
  // The kind is set before the window is shown because placement depends on it: under Tile a text
  // page is fitted to its rows.
  void ShowText(const std::string& title, const std::string& text) {
    Open(title, text);
    app->SetPageKind(kTextPageKind);
    app->ShowCurrentWindow();
  }
};

TEST(OptionsDialog, OpensWithCascadeAndStickToBottomMarked) {
  OptionsScreen s;
  std::string screen;
  s.term.PushKeys("Alt-O \"q\"");
  // The callback runs between the queued keys, so the text is taken while the dialog is still
  // open; Esc then closes it.
  s.term.Then([&] { screen = s.Text(); });
  s.Keys("Esc");
  ExpectScreen("options_dialog", screen);
}

// The keys follow those that open the dialog. The expected options are given in the order cascade,
// expose, stickToBottom.
struct OptionsCase {
  const char* name;
  const char* keys;
  TPlacementOptions expected;
};

class OptionsKeys : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsKeys, TakesTheChoicesOverUnlessCancelled) {
  const OptionsCase& c = GetParam();
  OptionsScreen s;
  s.Keys(std::string("Alt-O \"q\" ") + c.keys);
  const TPlacementOptions& got = PlacementOptions();
  EXPECT_EQ(got.cascade, c.expected.cascade);
  EXPECT_EQ(got.expose, c.expected.expose);
  EXPECT_EQ(got.stickToBottom, c.expected.stickToBottom);
}

// Two Tabs reach the layout choice, where Up picks Tile; a third reaches the switches, where
// Space, Down, Space turns Expose on and StickToBottom off. Both cancelling cases pick Tile first,
// so the unchanged defaults show that the choice was dropped.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionsKeys,
    ::testing::Values(OptionsCase{"OkKeepsDefaults", "Enter", {true, false, true}},
                      OptionsCase{"Tile", "Tab Tab Up Enter", {false, false, true}},
                      OptionsCase{"ExposeOnStickOff", "Tab Tab Tab Space Down Space Enter", {true, true, false}},
                      OptionsCase{"EscCancels", "Tab Tab Up Esc", {true, false, true}},
                      OptionsCase{"CancelButton", "Tab Tab Up Shift-Tab Enter", {true, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsDialog, TileAndOkPlacesTheOpenWindowsAgainAtOnce) {
  OptionsScreen s;
  s.ShowText("First", "One row.");
  EXPECT_EQ(s.app->TopWindow()->GetBounds(), tui::Rect(0, 0, 80, 23));
  s.Keys("Alt-O \"q\" Tab Tab Up Esc");
  EXPECT_EQ(s.app->TopWindow()->GetBounds(), tui::Rect(0, 0, 80, 23));
  s.Keys("Alt-O \"q\" Tab Tab Up Enter");
  // Tiled: a text page is fitted to its rows (at least 3) and five more.
  EXPECT_EQ(s.app->TopWindow()->GetBounds(), tui::Rect(0, 0, 80, 8));
  // Text() redraws the screen before Row reads it. The window ends before desktop row 8, so its
  // edge is on desktop row 7, which is screen row 8. The corner takes three bytes in UTF-8, hence
  // substr(0, 3).
  s.Text();
  EXPECT_EQ(s.term.Row(8).substr(0, 3), "\u255A") << s.term.Text();  // its bottom edge is drawn there
}

TEST(MouseOptions, TheMenuItemOpensTheMouseDialogAndOkTakesTheSettingsOver) {
  OptionsScreen s;
  std::uint16_t help = 0;
  std::string title;
  s.term.PushKeys("Alt-O \"m\"");
  s.term.Then([&] {
    help = s.app->TopView()->helpCtx;
    // If another kind of view is on top, the title stays empty and the check below fails instead
    // of crashing.
    if (auto* d = dynamic_cast<tui::Dialog*>(s.app->TopView())) title = d->Title();
  });
  s.Keys("Right Tab Space Enter");
  EXPECT_EQ(title, "Mouse options");
  EXPECT_EQ(help, 38);
  EXPECT_EQ(tui::CurrentMouseSettings().doubleClickMs, 500);
  EXPECT_TRUE(tui::CurrentMouseSettings().reverseButtons);
  s.Keys("Alt-O \"m\" Tab Space Esc");  // Cancel keeps them
  EXPECT_TRUE(tui::CurrentMouseSettings().reverseButtons);
  // The mouse settings are shared too, and the OptionsScreen destructor resets only the placement
  // options.
  tui::CurrentMouseSettings() = tui::MouseSettings{};
}

}  // namespace
}  // namespace mero
