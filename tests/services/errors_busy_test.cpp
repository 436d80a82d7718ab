// The busy indicator with an injected clock, the desktop freeze counter and the
// box helpers through the front end seam.
#include "services/busy_indicator.h"

#include <gtest/gtest.h>

#include "errors_fake_dialogs.h"
#include "services/desktop_freeze.h"
#include "services/dialogs.h"
#include "services/fatal.h"

namespace mero {
namespace {

using testing::FakeDialogs;
using Calls = std::vector<std::string>;

class BusyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitErrorReporting();
    SetBusyClock([this] { return now; });
  }
  void TearDown() override { InitErrorReporting(); }
  std::int64_t now = 1000000;
  FakeDialogs dialogs;
};

TEST_F(BusyTest, TickShowsOnceAfterMoreThanTheDelay) {
  BusyTick();  // not armed: nothing
  ArmBusy(5);
  now += 5000;
  BusyTick();  // exactly the delay: not more
  EXPECT_FALSE(BusyShown());
  ArmBusy(1);  // already armed: the first arming stands
  now += 1;
  BusyTick();
  BusyTick();
  EXPECT_TRUE(BusyShown());
  EXPECT_EQ(dialogs.calls, Calls{"busy:* Please Wait *"});
}

TEST_F(BusyTest, IdleHideAndArmMeasuresFromTheLatestWait) {
  ArmBusy(5);     // the idle handler while the student reads ...
  now += 60000;   // ... for a minute
  HideBusy();     // and the next idle call
  ArmBusy(5);
  now += 1000;
  BusyTick();     // work starting a second later shows nothing yet
  EXPECT_FALSE(BusyShown());
  now += 4500;
  BusyTick();
  EXPECT_TRUE(BusyShown());
}

TEST_F(BusyTest, MessagesAndTheDefaultText) {
  ShowBusyMessage("Saving performance data");
  EXPECT_TRUE(BusyShown());
  EXPECT_EQ(BusyText(), "* Saving performance data *");
  HideBusy();
  EXPECT_FALSE(BusyShown());
  EXPECT_FALSE(BusyArmed());
  ShowBusyNow();
  ShowBusyNow();  // shown already
  EXPECT_EQ(dialogs.calls, (Calls{"busy:* Saving performance data *", "unbusy", "busy:* Please Wait *"}));
  ShowBusyMessage("Going back");  // replaces the shown indicator
  EXPECT_EQ(dialogs.calls.back(), "busy:* Going back *");
  EXPECT_EQ(dialogs.calls[dialogs.calls.size() - 2], "unbusy");
}

TEST_F(BusyTest, ShowBusyNowWhileArmedWaitsForTheDelay) {
  ArmBusy(5);
  ShowBusyNow();
  EXPECT_FALSE(BusyShown());
}

TEST_F(BusyTest, FreezeCountsAndOneReleaseUnlocks) {
  ReleaseDesktop();  // at 0: nothing
  FreezeDesktop();
  FreezeDesktop();
  FreezeDesktop();
  EXPECT_EQ(FreezeCount(), 3);
  ReleaseDesktop();
  EXPECT_EQ(FreezeCount(), 0);
  ReleaseDesktop();
  EXPECT_EQ(dialogs.calls, (Calls{"lock", "unlock"}));
}

TEST_F(BusyTest, BoxHelpersGoThroughTheFrontEndAndFreezeAfterwards) {
  InfoBox("Saved.");
  EXPECT_EQ(FreezeCount(), 1);
  dialogs.confirmAnswers = {false};
  EXPECT_FALSE(ConfirmBox("Sure?"));
  EXPECT_TRUE(ConfirmBox("Sure?"));
  std::string id = "old";
  dialogs.typed = "A123";
  EXPECT_EQ(InputBox("Enter your student ID", id), cmOK);
  EXPECT_EQ(id, "A123");
  dialogs.inputCommand = cmCancel;
  EXPECT_EQ(InputBox("Enter your student ID", id), cmCancel);
  EXPECT_EQ(id, "");  // text is stored only when not cancelled
  EXPECT_EQ(FreezeCount(), 3);
  EXPECT_EQ(dialogs.calls, (Calls{"info:Saved.", "lock", "confirm:Sure?", "confirm:Sure?",
                                  "input:Enter your student ID", "input:Enter your student ID"}));
}

TEST(Dialogs, AFrontEndRegisteredWhileFrozenIsLocked) {
  InitErrorReporting();
  FreezeDesktop();
  {
    FakeDialogs dialogs;
    EXPECT_EQ(dialogs.calls, Calls{"lock"});
    ReleaseDesktop();
    EXPECT_EQ(dialogs.calls, (Calls{"lock", "unlock"}));
  }
  InitErrorReporting();
}

TEST(Dialogs, WithoutAFrontEndBoxesShowNothingAndCancel) {
  InitErrorReporting();
  ASSERT_EQ(RegisteredDialogs(), nullptr);
  InfoBox("x");
  EXPECT_FALSE(ConfirmBox("x"));
  std::string text = "keep";
  EXPECT_EQ(InputBox("x", text), cmCancel);
  ShowBusyNow();
  EXPECT_TRUE(BusyShown());  // the state is kept; nothing is drawn
  HideBusy();
  InitErrorReporting();
}

}  // namespace
}  // namespace mero
