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
      // A caption that is a number wins over the button's position.
      {"3", &numbers, 1, &none, 1},     {"2", &numbers, 1, &none, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ButtonForAnswer(c.line, *c.buttons, c.defaultIndex, *c.tried), c.button)
        << "'" << c.line << "'";
  }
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
