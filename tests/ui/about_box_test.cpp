// The About box (product line with the build date, the exercise title line)
// and the F1 help command with and without a help file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boxes_screen.h"
#include "engine/front_matter.h"
#include "services/dialogs.h"
#include "services/fatal.h"
#include "tui/dialog.h"
#include "ui/about_box.h"
#include "ui/help.h"

namespace mero {
namespace {

using testing::BoxScreen;
using testing::ExpectGolden;

TEST(AboutBox, CentresProductLineAndExerciseTitleLine) {
  InitErrorReporting();
  SetExerciseTitleLine(ExerciseTitleLineFor("WATER", "1.0") + SystemTitleLine());
  BoxScreen s;
  std::string screen;
  // The capture is queued ahead of Enter, so it runs while the box is still open, and Enter then
  // closes the box and lets AboutBox return.
  s.term.Then([&] { screen = s.Text(); });
  s.term.PushKeys("Enter");
  AboutBox(*s.app);
  SetExerciseTitleLine("");
  // The build date changes with every build: compare the rest.
  const std::string date = BuildDateText();
  // A missing date must stop the test here, because replacing at npos would throw. The placeholder
  // has eight characters, so the golden file's columns hold only for a date text of that length.
  const auto at = screen.find(date);
  ASSERT_NE(at, std::string::npos) << screen;
  screen.replace(at, date.size(), "MM/DD/YY");
  ExpectGolden("about_box", screen);
  EXPECT_NE(AboutProductLine().find("(" + date + ")"), std::string::npos);
}

TEST(AboutBox, IsSixtyByEighteenWithOkAtItsPlace) {
  // The box is neither inserted nor run, so the test owns it and deletes it.
  std::unique_ptr<tui::Dialog> box(NewAboutBox());
  EXPECT_EQ(box->size, (tui::Point{60, 18}));
  EXPECT_EQ(box->Title(), "About");
  EXPECT_TRUE(box->options & tui::ofCentered);
}

// Keeps the InfoBox messages in order and answers everything else without a screen: confirmations
// say yes and input is cancelled.
class RecordingDialogs : public TDialogs {
 public:
  void InfoBox(const std::string& m) override { messages.push_back(m); }
  bool ConfirmBox(const std::string&) override { return true; }
  int InputBox(const std::string&, std::string&) override { return cmCancel; }
  void ErrorBox(const std::string&) override {}
  void ShowBusy(const std::string&) override {}
  void HideBusy() override {}
  void LockRedraw() override {}
  void UnlockRedraw() override {}
  std::vector<std::string> messages;
};

TEST(Help, OpensTheInstructionsPageOrSaysTheFileIsMissing) {
  RecordingDialogs dialogs;
  RegisterDialogs(&dialogs);
  std::vector<std::pair<std::string, int>> opened;
  auto open = [&](const std::string& label, std::uint8_t kind) { opened.emplace_back(label, kind); };
  HelpCommand(true, open);
  EXPECT_TRUE(dialogs.messages.empty());
  HelpCommand(false, open);
  // Unregistered before the first ASSERT, which returns from the test on failure and would leave
  // the registry pointing at a destroyed local.
  RegisterDialogs(nullptr);
  // One entry after two calls: the call with true opened the page without a message, and the call
  // with false only gave the message.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], (std::pair<std::string, int>{":_PagingIBM", 9}));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Help file ZADEVIZ.EDI not found"});
}

}  // namespace
}  // namespace mero
