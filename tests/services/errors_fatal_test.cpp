// The ends of the program: the error box text and exit codes of FatalError and
// FatalNotice, the normal end, the program state, and the console contact block.
#include "services/fatal.h"

#include <gtest/gtest.h>

#include <sstream>

#include "build_config.h"
#include "errors_fake_dialogs.h"
#include "services/io_errors.h"
#include "services/program_end.h"

namespace mero {
namespace {

using testing::FakeDialogs;

// Ends the program in each of its ways and checks what the user sees and what the ProgramEnd
// exception carries. EndOf turns that exception into a value, FakeDialogs records the boxes, and
// the fixture resets the shared error state around each test. This constant is the opening line
// that the error box and the console contact block have in common.
const std::string kContact =
    std::string("Please contact TORVA at ") + MERO_SUPPORT_PHONE + " with the following information:";

// A call that returns normally is recorded as a failure and yields a default ProgramEnd, so the
// test goes on to its other checks. Exceptions of other types pass through.
template <typename F>
ProgramEnd EndOf(F f) {
  try {
    f();
  } catch (const ProgramEnd& end) {
    return end;
  }
  ADD_FAILURE() << "the program did not end";
  return {};
}

class FatalTest : public ::testing::Test {
 protected:
  // Exercise name, title line and program state outlive a single test, so they are reset both
  // before and after.
  void SetUp() override { InitErrorReporting(); }
  void TearDown() override { InitErrorReporting(); }
};

TEST_F(FatalTest, FatalErrorShowsOneBoxAndEndsWithANonZeroCode) {
  FakeDialogs dialogs;
  SetExerciseTitleLine("Fractions 2.1 (c) 1993 Example School");
  // Left pending on purpose: the box text must not mention code 5, and the fatal end must clear
  // it.
  SetIOResult(5);
  const ProgramEnd end = EndOf([] { FatalError("Could not find 'LESSON'"); });
  const std::string text = kContact + "\r\n\r\nFractions 2.1 (c) 1993 Example School\r\nCould not find 'LESSON'";
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{"error:" + text});
  EXPECT_EQ(end.kind, ProgramEnd::Kind::Fatal);
  EXPECT_EQ(end.exitCode, kFatalExitCode);
  EXPECT_NE(end.exitCode, 0);
  EXPECT_EQ(end.message, text);
  EXPECT_EQ(PendingIOResult(), 0);
  EXPECT_EQ(CurrentProgramState(), ProgramState::EndedFatally);
}

TEST_F(FatalTest, TheMessageStartsOnALineOfItsOwnAfterTheTitleLine) {
  const struct {
    const char* title;
    const char* shown;
  } cases[] = {
      {"", ""},
      {"Plain title", "Plain title\r\n"},
      // As the front matter builds it: two breaks and the centring character.
      {"Exercise: WATER (2.0)\r\r\x03", "Exercise: WATER (2.0)\r\r"},
      {"Exercise: WATER (2.0)\r\r\x03System line\r\r\x03", "Exercise: WATER (2.0)\r\r\x03System line\r\r"},
      {"\x03", ""},
  };
  // One trailing centring character is dropped, and a line break is added only if the rest does
  // not already end in one. "Plain title" gains CR LF, the WATER title keeps its two CRs, and a
  // lone \x03 leaves nothing, so no break is added. A centring character inside the title stays.
  for (const auto& c : cases) {
    SetExerciseTitleLine(c.title);
    EXPECT_EQ(ErrorBoxText("boom"), kContact + "\r\n\r\n" + c.shown + "boom") << c.title;
  }
}

TEST_F(FatalTest, WithoutAFrontEndNoBoxIsShown) {
  const ProgramEnd end = EndOf([] { FatalError("boom"); });
  EXPECT_EQ(end.message, kContact + "\r\n\r\nboom");  // no title line yet
  EXPECT_NE(end.exitCode, 0);
  std::ostringstream out;
  PrintContactBlockIfUnexpected(out);
  EXPECT_EQ(out.str(), "");  // the fatal end prints nothing more
}

void FailInsideTheBox() { FatalError("second"); }

TEST_F(FatalTest, AFatalErrorInsideTheErrorBoxDoesNotRecurse) {
  FakeDialogs dialogs;
  // The hook raises a second fatal error while the first box is up. The first message must still
  // be the one that ends the program, with no second box.
  dialogs.onErrorBox = &FailInsideTheBox;
  const ProgramEnd end = EndOf([] { FatalError("first"); });
  EXPECT_EQ(end.message, kContact + "\r\n\r\nfirst");
  EXPECT_EQ(dialogs.calls.size(), 1u);
}

TEST_F(FatalTest, FatalNoticeShowsAnInfoBox) {
  FakeDialogs dialogs;
  const std::string notice = "QELTEXT.MTX not found. Please log to the drive where the exercise is located "
                             "(e.g., A:) and try again.";
  const ProgramEnd end = EndOf([&] { FatalNotice(notice); });
  // The lock comes from InfoBox, which freezes the desktop after showing its box; the fatal error
  // box leaves no such call.
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"info:" + notice, "lock"}));
  EXPECT_EQ(end.kind, ProgramEnd::Kind::Notice);
  EXPECT_NE(end.exitCode, 0);
  EXPECT_EQ(end.message, notice);
}

TEST_F(FatalTest, NormalEndExitsWithZero) {
  EXPECT_EQ(CurrentProgramState(), ProgramState::Running);
  const ProgramEnd end = EndOf([] { NormalEnd(); });
  EXPECT_EQ(end.kind, ProgramEnd::Kind::Normal);
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(CurrentProgramState(), ProgramState::EndedNormally);
}

TEST_F(FatalTest, ContactBlockIsPrintedOnlyForAnUnexpectedEnd) {
  SetExerciseName("FRACTIONS2");  // cut to 8
  SetExerciseVersion("2.1");
  EXPECT_EQ(ExerciseName(), "FRACTION");
  const std::string block = "\n" + kContact + "\n   Exercise version FRACTION, 2.1\n   QEL version " +
                            MERO_VERSION + ",  " + BuildDateText() + "\n";
  EXPECT_EQ(ContactBlockText(), block);
  EXPECT_EQ(BuildDateText().size(), 8u);
  std::ostringstream out;
  // No end has been recorded yet, so the state is still Running and counts as unexpected.
  PrintContactBlockIfUnexpected(out);
  EXPECT_EQ(out.str(), block);
  // The returned value is ignored; only the change of program state matters for the second print.
  EndOf([] { NormalEnd(); });
  std::ostringstream after;
  PrintContactBlockIfUnexpected(after);
  EXPECT_EQ(after.str(), "");
}

// Values are set first so that the empty results can only come from the reset.
TEST_F(FatalTest, StartUpClearsTheExerciseIdentity) {
  SetExerciseName("X");
  SetExerciseVersion("1");
  SetExerciseTitleLine("T");
  InitErrorReporting();
  EXPECT_EQ(ExerciseName(), "");
  EXPECT_EQ(ExerciseVersion(), "");
  EXPECT_EQ(ExerciseTitleLine(), "");
}

}  // namespace
}  // namespace mero
