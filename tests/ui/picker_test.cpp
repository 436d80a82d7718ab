// The desktop list picker: its sizes, the two-pane description view, the
// "ESC - " prompt line, the More indicator, "EMPTY LIST", incremental search
// and the choice read back after the wait.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boxes_screen.h"
#include "services/desktop_freeze.h"
#include "exercise/text_page.h"
#include "ui/list_picker.h"

namespace mero {
namespace {

using testing::BoxScreen;
using testing::ExpectGolden;

// With an empty title SetTitle is not called at all; the item descriptions below are made this
// way.
std::unique_ptr<TTextPage> Page(const std::string& title, const std::string& text) {
  auto page = std::make_unique<TTextPage>();
  page->Append(text);
  if (!title.empty()) page->SetTitle(title);
  return page;
}

void AddItems(TListPicker& p, const std::vector<std::string>& items) {
  for (const auto& i : items) p.AddItem(i);
}

// One row of the size table. The list rectangle is relative to the dialog, and its right and
// bottom edges lie just past the last cell.
struct GeometryCase {
  const char* name;
  std::vector<std::string> items;
  std::string prompt;
  bool twoPane;
  int descriptionRows;
  int headingRows;
  int width, height;
  tui::Rect list;
};

class PickerGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PickerGeometry, SizesTheDialogAndPlacesTheList) {
  const GeometryCase& c = GetParam();
  TListPicker p;
  AddItems(p, c.items);
  p.prompt = c.prompt;
  p.twoPane = c.twoPane;
  p.descriptionRows = static_cast<std::int16_t>(c.descriptionRows);
  // The size is computed without a screen or a dialog; the area to fit into is the 80 x 23
  // desktop.
  const TPickerGeometry g = ComputePickerGeometry(p, c.headingRows, 0, 0, {80, 23});
  EXPECT_EQ(g.width, c.width);
  EXPECT_EQ(g.height, c.height);
  EXPECT_EQ(g.list, c.list);
  EXPECT_EQ(g.escLine, !c.prompt.empty());
  // The dialog is centred with whole-number division: 38 x 9 gives left (80 - 38) / 2 = 21 and top
  // (23 - 9) / 2 = 7, so it spans (21,7) to (59,16).
  EXPECT_EQ(g.dialog, tui::Rect((80 - c.width) / 2, (23 - c.height) / 2, (80 - c.width) / 2 + c.width,
                                (23 - c.height) / 2 + c.height));
  // The description shares the list's rows and stops one column short of the dialog's right edge.
  if (c.twoPane) {
    EXPECT_EQ(g.description, tui::Rect(g.listWidth + 2, c.list.a.y, c.width - 1, c.list.b.y));
  }
}

// Numbering starts at 1, so the longest of 40 items is "Item 40" with 7 characters.
std::vector<std::string> Numbers(int n) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) v.push_back("Item " + std::to_string(i));
  return v;
}

// In the one-pane cases without a prompt the list is three columns wider than its longest item:
// "Green" gives 5 + 3 = 8, centred in 38 from (38 - 8) / 2 = 15 to 23. The 14 characters of "ESC -
// Pick one" give a list from 12 to 26. The height is the list rows plus 6, plus heading rows and
// one for a prompt: TwoPanes has 4 + 6 + 1 = 11. In HugeHeading only 23 - 6 - 1 = 16 of the 60
// heading rows count, so the list starts at 2 + 16 = 18.
INSTANTIATE_TEST_SUITE_P(
    Picker, PickerGeometry,
    ::testing::Values(
        // 38 columns at least; the 7-column list centred; 3 + 6 rows.
        GeometryCase{"ThreeShortItems", {"Red", "Green", "Blue"}, "", false, 0, 0, 38, 9,
                     tui::Rect(15, 2, 23, 5)},
        // "ESC - Pick one" widens the list and adds a row under it.
        GeometryCase{"WithPrompt", {"Red", "Green", "Blue"}, "Pick one", false, 0, 0, 38, 10,
                     tui::Rect(12, 2, 26, 5)},
        // Two panes: 4 + 40 + 4 columns, the list at the left, the taller description rows.
        GeometryCase{"TwoPanes", {"Rain", "Snow"}, "", true, 4, 1, 48, 11, tui::Rect(1, 3, 7, 7)},
        // Two panes with an item wider than the screen: the list is cut, the description keeps 39 columns.
        GeometryCase{"TwoPanesLongItem", {std::string(90, 'x'), "Snow"}, "", true, 1, 1, 80, 9,
                     tui::Rect(1, 3, 39, 5)},
        // More items than fit: the dialog is as tall as the desktop.
        GeometryCase{"ManyItems", Numbers(40), "", false, 0, 0, 38, 23, tui::Rect(14, 2, 24, 19)},
        // A heading taller than the desktop still leaves the list a row.
        GeometryCase{"HugeHeading", {"A"}, "", false, 0, 60, 38, 23, tui::Rect(17, 18, 21, 19)}),
    [](const auto& info) { return std::string(info.param.name); });

// A picker as the engine fills it: heading, items, descriptions.
struct Filled {
  TListPicker picker;
  Filled() {
    picker.Init();
    picker.heading = Page("Weather", "Which kind of weather is this?");
    picker.AddItem("Rain|RAIN-LABEL");
    picker.AddItem("Snow");
    picker.AddItem("Hail");
    // Descriptions match items by position: the first page belongs to "Rain", the second to
    // "Snow", the third to "Hail".
    picker.pages.push_back(Page("", "Drops of water falling from clouds."));
    picker.pages.push_back(Page("", "Flakes of ice crystals."));
    picker.pages.push_back(Page("", "Balls of ice."));
    picker.twoPane = true;
    picker.descriptionRows = 2;
  }
};

TEST(Picker, TwoPanesShowTheFocusedItemsDescription) {
  BoxScreen s;
  Filled f;
  TPickerDialog* d = ShowPicker(f.picker, *s.app->GetDesktop());
  const std::string first = s.Text();
  ExpectGolden("picker_descriptions", first);
  EXPECT_NE(first.find("Drops of water"), std::string::npos);
  EXPECT_EQ(first.find("RAIN-LABEL"), std::string::npos) << "only the text before '|' shows";
  s.term.PushKeys("Down");
  // This runs inside the wait that PickerResult starts below, after Down has moved the focus to
  // "Snow". The Up queued next goes back to "Rain", which is why the result is 1.
  s.term.Then([&] {
    const std::string second = s.Text();
    EXPECT_EQ(second.find("Drops of water"), std::string::npos);
    EXPECT_NE(second.find("Flakes of ice"), std::string::npos);
  });
  s.term.PushKeys("Up Enter");
  std::string chosen;
  EXPECT_EQ(PickerResult(*d, [&] { return s.Wait(); }, chosen), 1);
  EXPECT_EQ(chosen, "Rain|RAIN-LABEL") << "the answer is the whole item";
  DonePicker(d);
  EXPECT_TRUE(s.app->GetDesktop()->Children().size() == 1) << "only the background is left";
  // The dialog only borrows the descriptions: after DonePicker the picker must still hold all
  // three with their text unchanged.
  EXPECT_EQ(f.picker.pages.size(), 3u);
  EXPECT_EQ(f.picker.pages[0]->Text(), "Drops of water falling from clouds.");
  // The wait leaves the desktop frozen, and that count is shared between tests, so it is reset
  // here and after the other tests that wait.
  InitDesktopFreeze();
}

struct ChoiceCase {
  const char* name;
  std::vector<std::string> items;
  const char* keys;
  int result;
  const char* chosen;
};

class PickerChoiceKeys : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PickerChoiceKeys, ReadsTheChoiceBack) {
  const ChoiceCase& c = GetParam();
  BoxScreen s;
  TListPicker p;
  AddItems(p, c.items);
  TPickerDialog* d = ShowPicker(p, *s.app->GetDesktop());
  s.term.PushKeys(c.keys);
  // The old text shows that a cancelled choice empties the string rather than leaving it alone.
  std::string chosen = "stale";
  EXPECT_EQ(PickerResult(*d, [&] { return s.Wait(); }, chosen), c.result);
  EXPECT_EQ(chosen, c.chosen);
  DonePicker(d);
  InitDesktopFreeze();
}

// Tab goes from the list to the Enter button and then to Cancel, so one Tab and Space chooses
// while two cancel. For "go", the letter g alone would also fit "Green"; the second letter leaves
// only "gold". "A|ZEBRA" is passed over because the part after '|' is not searched. An empty list
// still answers 1, with the placeholder as its text, so callers can't rely on 0 to detect it.
INSTANTIATE_TEST_SUITE_P(
    Picker, PickerChoiceKeys,
    ::testing::Values(
        ChoiceCase{"EnterOnSecond", {"Red", "Green", "Blue"}, "Down Enter", 2, "Green"},
        ChoiceCase{"Esc", {"Red", "Green", "Blue"}, "Down Esc", 0, ""},
        ChoiceCase{"CancelButton", {"Red", "Green"}, "Tab Tab Space", 0, ""},
        ChoiceCase{"EscFromTheEnterButton", {"Red", "Green"}, "Down Tab Esc", 0, ""},
        ChoiceCase{"EnterButton", {"Red", "Green"}, "Down Tab Space", 2, "Green"},
        ChoiceCase{"SearchIsCaseBlind", {"red", "Green", "gold", "Blue"}, "\"go\" Enter", 3, "gold"},
        ChoiceCase{"SearchOnShownText", {"A|ZEBRA", "Zebra|A"}, "\"z\" Enter", 2, "Zebra|A"},
        ChoiceCase{"EmptyList", {}, "Enter", 1, "EMPTY LIST"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Picker, MoreShowsWhichWaysTheListScrolls) {
  BoxScreen s;
  TListPicker p;
  AddItems(p, Numbers(40));
  TPickerDialog* d = ShowPicker(p, *s.app->GetDesktop());
  TMoreIndicator* more = d->More();
  // The indicator's text holds the arrow as a control code, \x19 for down and \x18 for up; the
  // terminal's text shows it as a Unicode arrow.
  EXPECT_EQ(more->Text(), "More \x19");
  EXPECT_TRUE(more->GetState(tui::sfVisible));
  EXPECT_NE(s.Text().find("More ↓"), std::string::npos);
  s.term.PushKeys("Ctrl-PgDn");
  s.term.Then([&] {
    EXPECT_EQ(more->Text(), "More \x18");
    EXPECT_NE(s.Text().find("More ↑"), std::string::npos);
  });
  // Back to the top and one page down leaves items hidden both above and below, so both arrows
  // appear.
  s.term.PushKeys("Ctrl-PgUp PgDn");
  s.term.Then([&] { EXPECT_EQ(more->Text(), "More \x18\x19"); });
  s.term.PushKeys("Esc");
  std::string chosen;
  EXPECT_EQ(PickerResult(*d, [&] { return s.Wait(); }, chosen), 0);
  DonePicker(d);

  TListPicker few;
  AddItems(few, {"One", "Two"});
  d = ShowPicker(few, *s.app->GetDesktop());
  // The indicator is fetched again because the earlier pointer belonged to the dialog just closed.
  // Both items fit, so it has no text and is hidden.
  EXPECT_EQ(d->More()->Text(), "");
  EXPECT_FALSE(d->More()->GetState(tui::sfVisible));
  DonePicker(d);
  InitDesktopFreeze();
}

TEST(Picker, DoubleClickChoosesTheItemUnderTheMouse) {
  BoxScreen s;
  TListPicker p;
  AddItems(p, {"Ann", "Bob", "Cy"});
  TPickerDialog* d = ShowPicker(p, *s.app->GetDesktop());
  // Rows in the list count from 0, so row 2 is the third item. The click needs screen coordinates,
  // hence the conversion while the dialog is up.
  const tui::Point third = d->List()->MakeGlobal({1, 2});
  s.term.PushClick(third.x, third.y, true);
  std::string chosen;
  EXPECT_EQ(PickerResult(*d, [&] { return s.Wait(); }, chosen), 3);
  EXPECT_EQ(chosen, "Cy");
  DonePicker(d);
  InitDesktopFreeze();
}

TEST(Picker, PromptLineStandsUnderTheList) {
  BoxScreen s;
  TListPicker p;
  AddItems(p, {"Ann", "Bob"});
  p.prompt = "Choose your name";
  TPickerDialog* d = ShowPicker(p, *s.app->GetDesktop());
  const tui::Rect list = d->List()->GetBounds();
  // The list's b.y is the first row below it, which is where the prompt line stands.
  const tui::Point at = d->MakeGlobal({list.a.x, list.b.y});
  s.Text();
  EXPECT_NE(s.term.Row(at.y).find("ESC - Choose your name"), std::string::npos) << s.Text();
  DonePicker(d);
}

TEST(Picker, WaitEndedElsewhereGivesNothing) {
  BoxScreen s;
  TListPicker p;
  AddItems(p, {"Ann", "Bob"});
  TPickerDialog* d = ShowPicker(p, *s.app->GetDesktop());
  std::string chosen = "x";
  // Reset first so that the count of 1 checked below comes from this wait alone.
  InitDesktopFreeze();
  // The wait returns a command at once without any key being handled, so nothing was chosen: the
  // result is 0 and the old text is cleared.
  EXPECT_EQ(PickerResult(*d, [] { return tui::Command{2010}; }, chosen), 0);
  EXPECT_EQ(chosen, "");
  EXPECT_EQ(FreezeCount(), 1) << "the desktop is frozen after the wait";
  DonePicker(d);
  InitDesktopFreeze();
}

}  // namespace
}  // namespace mero
