// I/O error texts and the retry rules: disk prompts with OK and Cancel, busy-file
// pauses, the 10-second budget of AskRetryCounted and of CheckIO (also against a
// lock really held by another process), FatalIOError.
#include "services/io_errors.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "errors_fake_dialogs.h"
#include "services/fatal.h"
#include "services/file_helpers.h"
#include "services/program_end.h"
#include "platform/lock_file.h"
#include "platform/temp_tree.h"

namespace mero {
namespace {

using testing::FakeDialogs;

class IOErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitErrorReporting();
    SetRetryPause([this](int ms) { pauses.push_back(ms); });
  }
  void TearDown() override { InitErrorReporting(); }
  int Paused() const {
    int sum = 0;
    for (int p : pauses) sum += p;
    return sum;
  }
  std::vector<int> pauses;
};

TEST(IOErrorText, NamesTheCodeAndItsText) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {
      {0, ""},
      {2, "Error 2-File not found"},
      {4, "Error 4-Too many open files.  \r\nRefer to your DOS manual regarding the FILES variable"},
      {5, "Error 5-File access denied (Perhaps read-only)"},
      {101, "Error 101-Disk is full"},
      {150, "Error 150-Disk is write-protected"},
      {152, "Error 152-Drive not ready (disk missing from drive)"},
      {162, "Error 162-File busy"},
      {3, "Error 3-Unknown"},
      {999, "Error 999-Unknown"},
  };
  for (const Case& c : cases) EXPECT_EQ(IOErrorText(c.code), c.text);
}

TEST_F(IOErrorsTest, DiskPromptsRetryAfterOkAndStopAfterCancel) {
  struct Case {
    int code;
    bool answer;
    int result;
    const char* prompt;
  } cases[] = {
      {150, true, kRetryCode, "confirm:Error 150-Disk is write-protected\r\nPlease remove write-protection"},
      {150, false, 150, "confirm:Error 150-Disk is write-protected\r\nPlease remove write-protection"},
      {152, true, kRetryCode, "confirm:Error 152-Drive not ready (disk missing from drive)\r\nPlease insert disk"},
      {152, false, 152, "confirm:Error 152-Drive not ready (disk missing from drive)\r\nPlease insert disk"},
  };
  for (const Case& c : cases) {
    FakeDialogs dialogs;
    dialogs.confirmAnswers = {c.answer};
    EXPECT_EQ(AskRetry(c.code), c.result);
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{c.prompt});
  }
  // Before any front end exists the prompt cannot be shown: as Cancel.
  EXPECT_EQ(AskRetry(150), 150);
  EXPECT_EQ(AskRetry(152), 152);
}

TEST_F(IOErrorsTest, OtherCodesPassThroughAndBusyPausesThenRetries) {
  FakeDialogs dialogs;
  EXPECT_EQ(AskRetry(0), 0);
  EXPECT_EQ(AskRetry(2), 2);
  EXPECT_EQ(AskRetry(5), 5);
  EXPECT_EQ(AskRetry(101), 101);
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_TRUE(pauses.empty());
  for (int i = 0; i < 200; ++i) EXPECT_EQ(AskRetry(162), kRetryCode);
  ASSERT_EQ(pauses.size(), 200u);
  for (int p : pauses) {
    EXPECT_GE(p, 151);
    EXPECT_LE(p, 200);
  }
}

TEST_F(IOErrorsTest, CountedRetryGivesUpOnceThePausesPassTenSeconds) {
  int elapsed = 0;
  int result;
  int tries = 0;
  while ((result = AskRetryCounted(162, elapsed)) == kRetryCode) ++tries;
  EXPECT_EQ(result, kGaveUpCode);
  EXPECT_EQ(elapsed, Paused());
  EXPECT_GT(elapsed, 10000);
  EXPECT_LE(elapsed - pauses.back(), 10000);
  EXPECT_EQ(tries + 1, static_cast<int>(pauses.size()));
  // Other codes follow AskRetry and leave the counter alone.
  EXPECT_EQ(AskRetryCounted(2, elapsed), 2);
  EXPECT_EQ(AskRetryCounted(0, elapsed), 0);
  EXPECT_EQ(elapsed, Paused());
}

TEST_F(IOErrorsTest, CheckIOTakesThePendingResult) {
  SetIOResult(0);
  EXPECT_EQ(CheckIO(), 0);
  SetIOResult(162);
  EXPECT_EQ(PendingIOResult(), 162);
  EXPECT_EQ(CheckIO(), kRetryCode);
  EXPECT_EQ(PendingIOResult(), 0);
  FakeDialogs dialogs;
  dialogs.confirmAnswers = {true};
  SetIOResult(152);
  EXPECT_EQ(CheckIO(), kRetryCode);
}

TEST_F(IOErrorsTest, CheckIOEndsTheProgramOnOtherCodesAndOnCancel) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {{2, "Error 2-File not found"}, {150, "Error 150-Disk is write-protected"}};
  for (const Case& c : cases) {
    FakeDialogs dialogs;
    dialogs.confirmAnswers = {false};
    SetIOResult(c.code);
    try {
      CheckIO();
      ADD_FAILURE() << "CheckIO returned for " << c.code;
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.kind, ProgramEnd::Kind::Fatal);
      EXPECT_NE(end.exitCode, 0);
      EXPECT_NE(end.message.find(c.text), std::string::npos) << end.message;
    }
  }
}

// The busy file is a lock file really held by a child process; the caller loops
// on CheckIO as every record reader does. It must give up after the budget.
TEST_F(IOErrorsTest, CheckIOGivesABusyFileTheTenSecondBudget) {
  testing::TempTree tree;
  const std::string name = tree.Path("PERF.SEM");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    TLockFile lock;
    const char r = static_cast<char>(lock.Acquire(name));
    if (write(ready[1], &r, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char r = 1;
  ASSERT_EQ(read(ready[0], &r, 1), 1);
  ASSERT_EQ(r, 0);

  TLockFile lock;
  int tries = 0;
  try {
    do {
      SetIOResult(lock.Acquire(name));
      ++tries;
    } while (CheckIO() == kRetryCode);
    ADD_FAILURE() << "a busy file never ended the program";
  } catch (const ProgramEnd& end) {
    EXPECT_NE(end.message.find("Error 162-File busy"), std::string::npos) << end.message;
  }
  EXPECT_GT(Paused(), 10000);
  EXPECT_EQ(tries, static_cast<int>(pauses.size()));

  // The text-file helpers give up with 999 on the same lock.
  pauses.clear();
  EXPECT_EQ(AcquireLockFile(lock, name), kGaveUpCode);
  EXPECT_GT(Paused(), 10000);

  // Once the holder is gone the next loop succeeds at once.
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  do {
    SetIOResult(lock.Acquire(name));
  } while (CheckIO() == kRetryCode);
  EXPECT_TRUE(lock.Held());
  close(ready[0]);
  close(ready[1]);
}

TEST_F(IOErrorsTest, ABusyFileFreedWithinTheBudgetIsNotAnError) {
  int calls = 0;
  SetRetryPause([&](int) { ++calls; });
  // Busy for 30 tries (over 4.5 s of pauses), then free: the budget is not
  // spent, and a success resets it for the next operation.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 30; ++i) EXPECT_EQ(CheckIO(162), kRetryCode);
    EXPECT_EQ(CheckIO(0), 0);
  }
  EXPECT_EQ(calls, 90);
}

TEST_F(IOErrorsTest, FatalIOErrorJoinsTheCodeTextAndTheMessage) {
  FakeDialogs dialogs;
  FatalIOError(0, "Could not close X.MTX");
  EXPECT_TRUE(dialogs.calls.empty());
  try {
    FatalIOError(5, "Could not close X.MTX");
    ADD_FAILURE();
  } catch (const ProgramEnd& end) {
    const std::string tail = "Error 5-File access denied (Perhaps read-only), Could not close X.MTX";
    EXPECT_EQ(end.message.substr(end.message.size() - tail.size()), tail);
  }
}

}  // namespace
}  // namespace mero
