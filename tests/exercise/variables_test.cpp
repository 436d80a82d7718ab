// The lesson variable table: setting and replacing in capitals, lookups of
// unknown and label names, iteration newest first, the defaults in order and
// variables set from the lines of a label.
#include "exercise/lesson_variables.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "composer_fixture.h"

namespace mero {
namespace {

using testing::ComposerTest;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Checks the variable table, which the setters, the defaults and the lines of a label all write,
// and which lookup, count and iteration read back. The table outlives a single test, so the
// Variables fixture clears it on both sides of each one. AllVariables copies the pairs in the
// order they are visited, which lets the tests compare that order.
Pairs AllVariables() {
  Pairs all;
  ForEachVariable([&all](const std::string& n, const std::string& v) { all.emplace_back(n, v); });
  return all;
}

class Variables : public ::testing::Test {
 protected:
  void SetUp() override { ClearVariables(); }
  void TearDown() override { ClearVariables(); }
};

TEST_F(Variables, LookupRules) {
  SetAllDefaultVariables();
  SetVariable("y", "Oui");
  struct Case {
    std::string name;
    bool found;
    std::string value;
  };
  // An unknown name returns false but still fills the value with the name in capitals between
  // angle brackets. A name starting with a colon is found without having been set and stands for
  // itself, in capitals.
  const std::vector<Case> cases = {
      {"Y", true, "Oui"},
      {"y", true, "Oui"},
      {"NR", true, "\"<Response>\" not recognized.  Please try again."},
      {"xyz", false, "<XYZ>"},
      {":Q1.HINT", true, ":Q1.HINT"},
      {":q1.hint", true, ":Q1.HINT"},
      {"", false, "<>"},
  };
  for (const Case& c : cases) {
    std::string value = "stale";
    EXPECT_EQ(LookupVariable(c.name, value), c.found) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
    EXPECT_EQ(GetVariable(c.name), c.value) << c.name;
  }
  EXPECT_EQ(VariableCount(), 17);  // replacing Y added nothing
}

TEST_F(Variables, NewestFirstAndCleared) {
  SetVariable("first", "1");
  SetVariable("Second", "2");
  // Replacing a value does not make the variable newer, so FIRST is still visited last.
  SetVariable("FIRST", "one");
  SetVariable("long", std::string(300, 'v'));
  const Pairs all = AllVariables();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].first, "LONG");
  EXPECT_EQ(all[0].second.size(), 255u);
  EXPECT_EQ(all[1], (std::pair<std::string, std::string>{"SECOND", "2"}));
  EXPECT_EQ(all[2], (std::pair<std::string, std::string>{"FIRST", "one"}));
  ClearVariables();
  EXPECT_EQ(VariableCount(), 0);
  EXPECT_EQ(GetVariable("FIRST"), "<FIRST>");
}

TEST_F(Variables, DefaultsInTheirOrder) {
  // Set beforehand to show that loading the defaults overwrites an existing value.
  SetVariable("MORE", "/|/More?");
  SetAllDefaultVariables();
  std::vector<std::string> names;
  for (const TDefaultVariable& d : DefaultVariables()) names.emplace_back(d.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Y", "N", "M", "T", "F", "A", "D", "O", "S", "C", "I", "W", "NR",
                                             "GU", "SR", "PTA", "MORE"}));
  EXPECT_EQ(GetVariable("MORE"), "Would you like more information?");
  EXPECT_EQ(GetVariable("C"), "Correct.|/");
  EXPECT_EQ(GetVariable("GU"),
            "Sorry, you didn't get the correct answer.  If you had, the computer would have responded:|/");
  EXPECT_EQ(AllVariables().front().first, "PTA");  // MORE existed already and kept its place
}

TEST_F(ComposerTest, VariablesFromTheLinesOfALabel) {
  SetAllDefaultVariables();
  SetVariablesFromLabel(":REPLACES");
  // A label that does not exist adds nothing, as the count at the end confirms.
  SetVariablesFromLabel(":NOSUCHLABEL");
  EXPECT_EQ(GetVariable("Y"), "Aye");
  std::string value = "stale";
  EXPECT_TRUE(LookupVariable("NAME ONLY", value));
  EXPECT_EQ(value, "");
  EXPECT_EQ(GetVariable("X"), "a|b");
  // Once set, the empty name is found like any other, instead of giving "<>".
  EXPECT_TRUE(LookupVariable("", value));
  EXPECT_EQ(value, "empty name");
  // The three additions are NAME ONLY, X and the empty name; Y only replaces a default.
  EXPECT_EQ(VariableCount(), 17 + 3);
}

}  // namespace
}  // namespace mero
