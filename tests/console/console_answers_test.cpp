// How typed lines become answers: buttons by number, caption or hot key, the
// default button, tried buttons, check boxes and picker items; and the CP437
// output conversion.
#include <gtest/gtest.h>

#include "console/console_answers.h"
#include "platform/charset.h"

namespace mero {
namespace {

using Titles = std::vector<std::string>;

TEST(ButtonForAnswer, NumberCaptionHotKeyAndDefault) {
  const Titles yesNo = {"~Y~es", "~N~o"};
  const Titles numbers = {"~3~", "~4~", "~5~"};
  TChoiceSet none;
  TChoiceSet secondTried;
  secondTried.set(2);
  const struct {
    const char* line;
    const Titles* buttons;
    int defaultIndex;
    const TChoiceSet* tried;
    int button;
  } cases[] = {
      {"1", &yesNo, 1, &none, 1},       {"2", &yesNo, 1, &none, 2},
      {"no", &yesNo, 1, &none, 2},      {" YES ", &yesNo, 1, &none, 1},
      {"n", &yesNo, 1, &none, 2},       {"", &yesNo, 1, &none, 1},
      {"", &yesNo, 2, &none, 2},        {"", &yesNo, 0, &none, 1},
      {"3", &yesNo, 1, &none, 0},       {"maybe", &yesNo, 1, &none, 0},
      {"n", &yesNo, 1, &secondTried, -1}, {"2", &yesNo, 1, &secondTried, -1},
      // A caption that is a number wins over the button's position, and
      // the positions of number buttons press nothing.
      {"3", &numbers, 1, &none, 1},     {"2", &numbers, 1, &none, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ButtonForAnswer(c.line, *c.buttons, c.defaultIndex, *c.tried), c.button)
        << "'" << c.line << "'";
  }
}

// Number buttons that do not start at 1 are pressed by their numbers: the
// position 1 of the buttons 2 to 6 must not answer 2, and they are shown by
// their numbers alone.
TEST(ButtonForAnswer, NumberButtonsByTheirNumbersOnly) {
  const Titles twoToSix = {"~2~", "~3~", "~4~", "~5~", "~6~"};
  const Titles oneToThree = {"~1~", "~2~", "~3~"};
  const Titles minus = {"-1", "0", "1"};
  TChoiceSet none;
  const struct {
    const Titles* buttons;
    const char* line;
    int button;
  } cases[] = {
      {&twoToSix, "1", 0},  {&twoToSix, "3", 2},   {&twoToSix, "6", 5},  {&twoToSix, "", 1},
      {&twoToSix, "7", 0},  {&oneToThree, "2", 2}, {&minus, "1", 3},     {&minus, "-1", 1},
      {&minus, "2", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ButtonForAnswer(c.line, *c.buttons, 1, none), c.button) << c.line;
  }
  EXPECT_TRUE(NumberButtons(twoToSix));
  EXPECT_FALSE(NumberButtons({"~Y~es", "~N~o"}));
  EXPECT_TRUE(ButtonsShownByCaption(twoToSix));
  EXPECT_FALSE(ButtonsShownByCaption(oneToThree));
  EXPECT_FALSE(ButtonsShownByCaption({"~Y~es", "~N~o"}));
}

TEST(HotKeys, MarkedLetterOrFirstLetter) {
  EXPECT_EQ(CaptionHotKey("~E~nter to continue"), 'E');
  EXPECT_EQ(CaptionHotKey("Press ~i~ and Enter"), 'I');
  EXPECT_EQ(CaptionHotKey("give Up"), 'G');
  EXPECT_EQ(CaptionHotKey(""), 0);
  EXPECT_EQ(PlainTitle("~G~o Back"), "Go Back");
  EXPECT_EQ(SplitBarList("Hint|Give Up"), (Titles{"Hint", "Give Up"}));
  EXPECT_TRUE(SplitBarList("").empty());
}

TEST(TickedForAnswer, NumbersOrCaptionsSeparatedByCommasOrSpaces) {
  const Titles abc = {"A", "B", "C"};
  const struct {
    const char* line;
    bool ok;
    std::vector<int> ticked;
  } cases[] = {
      {"1,3", true, {1, 3}},   {"a c", true, {1, 3}}, {"3, 1, 3", true, {1, 3}},
      {"", true, {}},          {"4", false, {}},      {"d", false, {}},
  };
  for (const auto& c : cases) {
    std::vector<int> ticked;
    EXPECT_EQ(TickedForAnswer(c.line, abc, ticked), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(ticked, c.ticked) << c.line;
    }
  }
}

// The prompt says what a line may give; entries that are only their own
// numbers (the engine's numbered choices) are not listed again as "[1] 1".
TEST(CheckBoxPrompt, SaysWhatALineGivesAndListsOnlyRealCaptions) {
  const std::string numbered = CheckBoxPrompt("Choose all that apply", {"1", "2", "3"});
  EXPECT_EQ(numbered,
            "Choose all that apply (numbers 1 to 3, such as 1,3; an empty line for none):");
  EXPECT_EQ(CheckBoxRefusal({"1", "2", "3"}), "Please give numbers from 1 to 3, separated by commas or spaces.");
  const std::string named = CheckBoxPrompt("Tick", {"~R~ain", "Fog"});
  EXPECT_NE(named.find("numbers or captions"), std::string::npos) << named;
  EXPECT_NE(named.find("an empty line for none"), std::string::npos) << named;
  EXPECT_NE(named.find("[1] Rain  [2] Fog"), std::string::npos) << named;
  // Only the boxes a line can tick are offered.
  const std::string many = CheckBoxPrompt("Tick", Titles(20, "x"));
  EXPECT_NE(many.find("[16] x"), std::string::npos);
  EXPECT_EQ(many.find("[17]"), std::string::npos);
  std::vector<std::string> twenty;
  for (int i = 1; i <= 20; ++i) twenty.push_back(std::to_string(i));
  EXPECT_NE(CheckBoxPrompt("Tick", twenty).find("numbers 1 to 16,"), std::string::npos);
}

TEST(PickerItemForAnswer, NumberTextOrLeave) {
  TListPicker picker;
  picker.AddItem("Smith, Ann|ID1");
  picker.AddItem("Jones, Bob");
  EXPECT_EQ(PickerItemForAnswer("2", picker), 2);
  EXPECT_EQ(PickerItemForAnswer("smith, ann", picker), 1);
  EXPECT_EQ(PickerItemForAnswer("", picker), 0);
  EXPECT_EQ(PickerItemForAnswer("3", picker), -1);
  EXPECT_EQ(PickerItemForAnswer("x", picker), -1);
  EXPECT_EQ(picker.MaxItemWidth(), 10);
}

TEST(Cp437ToUtf8, ConvertsHighBytesOnly) {
  EXPECT_EQ(Cp437ToUtf8("\x81" "ber"), "\xC3\xBC" "ber");
  EXPECT_EQ(Cp437ToUtf8("\xC4\xC4"), "\xE2\x94\x80\xE2\x94\x80");
  EXPECT_EQ(Cp437ToUtf8("plain"), "plain");
}

}  // namespace
}  // namespace mero
