// Student registration: groups from STUDENT.TXT, names with and without IDs,
// cancelling, wrong IDs, anonymous runs, and the switch that turns it off.
#include "records/registration.h"

#include <gtest/gtest.h>

#include "records/record_keeper.h"
#include "records/run_fixture.h"

namespace mero {
namespace {

const char* kStudents =
    ":Group DEMO\r\n"
    "Class A | :CLASSA | :INTROA\r\n"
    "Class B|:CLASSB|\r\n"
    "Class C|:NOCLASS|\r\n"
    ":CLASSA\r\n"
    "Anna Smith|a17\r\n"
    "Ben|\r\n"
    ":CLASSB\r\n"
    "Clara| X1 \r\n"
    ":INTROA\r\n"
    "Welcome to class A.\r\n";

class Registration : public test::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    OpenExercise("DEMO", ":INTRO\r\nHello\r\n");
    test::WriteFile(site.File("STUDENT.TXT"), kStudents);
  }
  std::string Register(std::deque<int> picks, std::deque<std::string> inputs = {}) {
    bridge->picks = std::move(picks);
    bridge->inputs = std::move(inputs);
    return RegisterStudents("DEMO");
  }
};

TEST_F(Registration, TwoStudentsAreQuotedInCapitals) {
  // Group A, Anna with her ID in small letters and spaces, add another, Ben, proceed.
  EXPECT_EQ(Register({2, 1, 2, 2, 1}, {"  A17 "}), "\"ANNA SMITH\",\"BEN\"");
  EXPECT_NE(bridge->transcript.find("[picker] Choose your group or class.: <0. Anonymous> "
                                    "<1. Class A > <2. Class B>"),
            std::string::npos);
  EXPECT_NE(bridge->transcript.find(") Welcome to class A."), std::string::npos);
  // The name list and the next step are asked by the engine's chooser: the
  // question is the picker's title, with no "ESC - " prompt line.
  EXPECT_NE(bridge->transcript.find("[picker] [Choose your name from the list] : <Anna Smith> <Ben>"),
            std::string::npos);
  EXPECT_NE(bridge->transcript.find("[picker] [What would you like to do?] : <1. Proceed with the exercise> "
                                    "<2. Add another student>"),
            std::string::npos);
  EXPECT_EQ(GetVariable("RESPONSE"), "1. PROCEED WITH THE EXERCISE");
  // STUDENT.TXT is closed again; the exercise stays open.
  ASSERT_EQ(OpenExercisePaths().size(), 1u);
}

TEST_F(Registration, CancelAndWrongIdPaths) {
  struct Case {
    const char* what;
    std::deque<int> picks;
    std::deque<std::string> inputs;
    const char* names;
  };
  const Case cases[] = {
      {"anonymous chosen", {1}, {}, ""},
      {"group list left", {0}, {}, ""},
      {"first name list left, back to groups, then anonymous", {2, 0, 1}, {}, ""},
      {"wrong ID, then no ID needed", {3, 1, 1}, {"X2"}, ""},
      {"wrong ID then the right one", {3, 1, 1, 1}, {"X2", "x1"}, "\"CLARA\""},
      {"ID box cancelled, then Ben", {2, 1, 2, 1}, {"<cancel>"}, "\"BEN\""},
      {"name added, then the list left", {2, 2, 2, 0}, {}, "\"BEN\""},
      {"the same name added twice is kept once", {2, 2, 2, 2, 1}, {}, "\"BEN\""},
      {"a group without its name list, then anonymous", {4, 1}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bridge->transcript.clear();
    EXPECT_EQ(Register(c.picks, c.inputs), c.names);
    EXPECT_TRUE(bridge->picks.empty());
  }
  bridge->transcript.clear();
  Register({3, 1, 0, 1}, {"nope"});
  EXPECT_NE(bridge->transcript.find("[box] Sorry, your ID was not found."), std::string::npos);
}

// The names hold 255 characters: the name that no longer fits is not added
// (cut, it would lose its closing quote); the student is told, and the names
// chosen so far go on with the exercise.
TEST_F(Registration, ANameThatNoLongerFitsIsNotAddedHalf) {
  std::string list = ":Group BIG\r\nClass|:BIG|\r\n:BIG\r\n";
  for (int i = 1; i <= 8; ++i) {
    list += "Student Number " + std::to_string(i) + " Has A Long Name|\r\n";
  }
  test::WriteFile(site.File("STUDENT.TXT"), list);
  // The group, then each name with "Add another student" after it.
  bridge->picks = {2, 1, 2, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8, 2};
  const std::string names = RegisterStudents("BIG");
  std::string expected;
  for (int i = 1; i <= 7; ++i) {
    expected += std::string(i > 1 ? ",\"" : "\"") + "STUDENT NUMBER " + std::to_string(i) +
                " HAS A LONG NAME\"";
  }
  EXPECT_EQ(names, expected);
  EXPECT_NE(bridge->transcript.find("[box] There is no room for more names: "
                                    "STUDENT NUMBER 8 HAS A LONG NAME was not added."),
            std::string::npos)
      << bridge->transcript;
  EXPECT_EQ(bridge->picks, std::deque<int>{2});
}

TEST_F(Registration, NoStudentFileOrNoGroupIsAnonymous) {
  EXPECT_EQ(RegisterStudents("OTHER"), "");
  EXPECT_EQ(bridge->transcript, "");
  std::remove(site.File("STUDENT.TXT").c_str());
  std::remove(site.File("STUDENT.MTX").c_str());
  bridge->picks = {2, 2, 1};
  EXPECT_EQ(RegisterStudents("DEMO"), "");
  EXPECT_EQ(bridge->transcript, "");
}

TEST_F(Registration, SwitchedOffAsksNothing) {
  SetRecordSwitches(true, false);
  TRunRecordKeeper keeper;
  bridge->picks = {2, 2, 1};
  keeper.RegisterStudents("DEMO");
  EXPECT_EQ(keeper.StudentNames(), "");
  EXPECT_EQ(bridge->transcript, "");
}

}  // namespace
}  // namespace mero
