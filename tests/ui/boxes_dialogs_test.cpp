// The error box, the input box with its masked line, and the busy indicator
// on the bottom row, on a memory terminal.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boxes_screen.h"
#include "engine/front_matter.h"
#include "services/fatal.h"
#include "tui/clipboard.h"
#include "tui/dialog.h"
#include "ui/busy_view.h"
#include "ui/error_box.h"
#include "ui/input_box.h"
#include "ui/masked_input_line.h"

namespace mero {
namespace {

using testing::BoxScreen;
using testing::ExpectGolden;

TEST(ErrorBox, ShowsContactLineTitleAndMessageAndEndsWithOk) {
  InitErrorReporting();
  // The title line as the front matter builds it: exercise line, system line,
  // each ended by two carriage returns and the centring character.
  SetExerciseTitleLine(ExerciseTitleLineFor("WATER", "2.0") + SystemTitleLine());
  BoxScreen s;
  std::string screen;
  s.term.Then([&] { screen = s.Text(); });
  s.term.PushKeys("Enter");
  std::unique_ptr<tui::Dialog> box(
      NewErrorBox(ErrorBoxText("Error 101-Disk is full, while compiling LESSON.TXT, Cannot write MTX file")));
  EXPECT_EQ(box->GetBounds(), tui::Rect(0, 0, 60, 15));
  EXPECT_EQ(s.app->ExecDialog(box.get()), tui::cmOK);
  ExpectGolden("boxes_error", screen);
  // Centred on the 23-row desktop: rows 4..18 of the screen.
  EXPECT_NE(screen.find("Error"), std::string::npos);
  SetExerciseTitleLine("");
}

struct InputCase {
  const char* name;
  const char* keys;
  tui::Command command;
  const char* text;
};

class InputBoxKeys : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputBoxKeys, StoresTheTypedTextUnlessCancelled) {
  const InputCase& c = GetParam();
  BoxScreen s;
  s.term.PushKeys(c.keys);
  std::string text = "left over";
  EXPECT_EQ(InputBox(*s.app, "Enter your student ID", text), c.command);
  EXPECT_EQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, InputBoxKeys,
    ::testing::Values(InputCase{"Enter", "\"s3cret\" Enter", tui::cmOK, "s3cret"},
                      InputCase{"Esc", "\"s3cret\" Esc", tui::cmCancel, ""},
                      InputCase{"EmptyEnter", "Enter", tui::cmOK, ""},
                      InputCase{"AtMostTwenty", "\"abcdefghijklmnopqrstuvwxyz\" Enter", tui::cmOK,
                                "abcdefghijklmnopqrst"},
                      InputCase{"CancelButton", "\"abc\" Tab Tab Space", tui::cmCancel, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputBox, ShowsAsterisksForEveryCharacterAtItsPlace) {
  BoxScreen s;
  std::string screen;
  s.term.PushKeys("\"abc\"");
  s.term.Then([&] { screen = s.Text(); });
  s.term.PushKeys("Enter");
  std::string text;
  TMaskedInputLine* line = nullptr;
  std::unique_ptr<tui::Dialog> box(NewInputBox("~S~tudent ID", &line));
  EXPECT_EQ(box->GetBounds(), tui::Rect(10, 9, 70, 17));
  // Prompt width 10 (tildes not counted): the line runs from 14 to 57.
  EXPECT_EQ(line->GetBounds(), tui::Rect(14, 2, 57, 3));
  EXPECT_EQ(s.app->ExecDialog(box.get()), tui::cmOK);
  EXPECT_EQ(line->Text(), "abc");
  // Desktop row 9 + dialog row 2 = screen row 12.
  EXPECT_NE(screen.find("Student ID"), std::string::npos);
  EXPECT_EQ(screen.find("abc"), std::string::npos) << screen;
  EXPECT_NE(screen.find("***"), std::string::npos) << screen;
}

TEST(MaskedInputLine, ScrollsWithoutArrowsAndShowsOnlyAsterisks) {
  BoxScreen s;
  auto* d = new tui::Dialog(tui::Rect(0, 0, 30, 6), "");
  auto* line = new TMaskedInputLine(tui::Rect(2, 2, 12, 3), 20);
  d->Insert(line);
  line->SetText("secret-longer-than-the-field");
  line->Select();
  s.app->GetDesktop()->Insert(d);
  s.Text();
  const std::string row = s.term.Row(1 + 2);  // desktop row 1, dialog row 2
  EXPECT_EQ(line->Text(), "secret-longer-than-t") << "cut at 20";
  EXPECT_EQ(row.find("secret"), std::string::npos) << row;
  EXPECT_EQ(row.find("◄"), std::string::npos) << row;
  EXPECT_EQ(row.find("►"), std::string::npos) << row;
  // The field shows the tail of the text (and the cursor after it) as asterisks.
  EXPECT_NE(row.find("║  *******  "), std::string::npos) << row;
}

TEST(MaskedInputLine, NothingIsCopiedOrCutOutOfIt) {
  BoxScreen s;
  std::string clipboard = "kept";
  tui::SetEditorClipboard(&clipboard);
  s.term.PushKeys("\"abc\" Shift-Home Ctrl-Ins Shift-Del Enter");
  std::string text;
  EXPECT_EQ(InputBox(*s.app, "~S~tudent ID", text), tui::cmOK);
  tui::SetEditorClipboard(nullptr);
  EXPECT_EQ(clipboard, "kept");
  EXPECT_EQ(text, "abc");
}

TEST(BusyView, WritesTheMessageOverTheStatusLineAndGoesAwayAgain) {
  BoxScreen s;
  s.Text();
  const std::string before = s.term.Row(24);
  ASSERT_NE(before.find("F7 Exit Program"), std::string::npos) << before;
  TBusyDisplay busy(*s.app);
  busy.Show("* Saving performance data *");
  busy.Show("* Please Wait *");  // shown already: unchanged
  s.app->Flush(true);
  const std::string shown = s.term.Row(24);
  EXPECT_EQ(shown.substr(0, 27), "* Saving performance data *");
  EXPECT_EQ(s.term.At(0, 24).attr, kBusyAttr);
  EXPECT_EQ(s.term.At(26, 24).attr, kBusyAttr);
  EXPECT_NE(s.term.At(27, 24).attr, kBusyAttr);
  EXPECT_TRUE(busy.Shown());
  busy.Hide();
  busy.Hide();
  EXPECT_FALSE(busy.Shown());
  s.app->Flush(true);
  EXPECT_EQ(s.term.Row(24), before);
}

}  // namespace
}  // namespace mero
