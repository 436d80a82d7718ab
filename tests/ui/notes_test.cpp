// Notes on the desktop: New Notes over the whole desktop with the Go Back
// status line, Save and Open under the copy-drive rule (refused drives leave
// the notes untitled and unsaved), F6 between the notes and the question, and
// Show clipboard and the Edit menu through the clipboard the text views share.
#include <gtest/gtest.h>

#include <filesystem>

#include "app_screen.h"
#include "services/configuration.h"
#include "services/io_errors.h"
#include "records/temp_dir.h"
#include "tui/command_set.h"
#include "tui/desktop.h"
#include "tui/editor_file.h"
#include "ui/desktop_features.h"
#include "ui/desktop_front_end.h"
#include "ui/notes_editor.h"
#include "ui/text_view.h"

namespace mero {
namespace {

using testing::AppScreen;

// Works the notes editor through the keyboard: new, saved and opened notes, the switch to the
// question, the shared clipboard, searching, and the offers to save when the program ends. The
// fixture shows a question page with the notes feature installed, and its helpers report which
// visible window is in front. The copy drives, the clipboard text and the editor's dialog and
// clipboard hooks are global, so TearDown resets them while the application still exists. The
// tests of leaving use no fixture and clear the hooks themselves.
class NotesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitIOErrors();
    // Drives A and C are allowed; B is the refused one in the tests below.
    SetCopyDrives("AC");
    ClipboardText().clear();
    InstallNotesFeature(*s.app);
    s.Page("Question one", "What is it?");
    s.app->OpenPage();
    s.app->ShowCurrentWindow();
  }
  void TearDown() override {
    SetCopyDrives("");
    ClipboardText().clear();
    tui::SetEditorDialog({});
    tui::SetEditorClipboard(nullptr);
  }
  // The file's name on drive letter (every drive is the file system's root).
  std::string On(char letter, const std::string& name) { return std::string(1, letter) + ":" + dir.File(name); }
  tui::View* Front() {
    // Hidden windows stay on the desktop, so the search passes over them to the first visible one.
    return s.app->GetDesktop()->FirstThat([](tui::View* v) { return v->GetState(tui::sfVisible); });
  }
  // Null when the window in front is not an editor, which the tests also use to show that no notes
  // were opened.
  tui::EditWindow* FrontNotes() { return dynamic_cast<tui::EditWindow*>(Front()); }
  test::TempDir dir;
  AppScreen s;
};

TEST_F(NotesTest, NewNotesCoverTheDesktopWithTheGoBackStatusLine) {
  s.Keys("F4 \"My notes\" Enter \"second\"");
  ASSERT_NE(FrontNotes(), nullptr);
  EXPECT_EQ(FrontNotes()->GetBounds(), s.app->GetDesktop()->GetExtent());
  EXPECT_EQ(FrontNotes()->editor->Text(), "My notes\rsecond");
  testing::ExpectScreen("notes_new", s.Text());
}

TEST_F(NotesTest, SaveAsFollowsTheCopyDriveList) {
  struct Case {
    char drive;
    bool saved;
  } cases[] = {{'B', false}, {'A', true}};
  // The refused drive has to come first. Both letters lead to the same directory, so after the
  // save on A the file would exist and the check for B would fail.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drive);
    const std::string name = On(c.drive, "notes.txt");
    s.term.PushKeys("F4 \"line\" F2");
    s.term.Then([&] { EXPECT_TRUE(s.term.Shows("Save file as")); });
    s.term.PushKeys("\"" + name + "\" Enter");
    if (!c.saved) {
      // The refusal is a message box that waits for its own Enter; without that key it would still
      // hold the focus when the checks run.
      s.term.Then([&] { EXPECT_TRUE(s.term.Shows("administrator for drive B")) << s.Text(); });
      s.term.PushKeys("Enter");
    }
    // Adds no keys, but runs the application through those already queued.
    s.Keys("");
    ASSERT_NE(FrontNotes(), nullptr);
    EXPECT_EQ(std::filesystem::exists(dir.File("notes.txt")), c.saved);
    EXPECT_EQ(FrontNotes()->Title(), c.saved ? name : "Untitled");
    // A refused save leaves the text marked as modified, so it can still be offered for saving
    // later.
    EXPECT_EQ(FrontNotes()->editor->modified, !c.saved);
  }
  EXPECT_EQ(test::ReadFile(dir.File("notes.txt")), "line");
}

TEST_F(NotesTest, OpenNotesReadsTheFileOnAnAllowedDriveOnly) {
  test::WriteFile(dir.File("old.txt"), "kept\r\nnotes\r\n");
  s.term.PushKeys("F3");
  s.term.Then([&] { EXPECT_TRUE(s.term.Shows("Open file")); });
  // The first Enter confirms the name and the second puts away the refusal; on drive C below one
  // is enough.
  s.Keys("\"" + On('B', "old.txt") + "\" Enter Enter");
  EXPECT_EQ(FrontNotes(), nullptr);
  s.Keys("F3 \"" + On('C', "old.txt") + "\" Enter");
  ASSERT_NE(FrontNotes(), nullptr);
  // Each \r\n of the file is a single \r in the editor, and this conversion does not mark the
  // notes as modified.
  EXPECT_EQ(FrontNotes()->editor->Text(), "kept\rnotes\r");
  EXPECT_FALSE(FrontNotes()->editor->modified);
}

TEST_F(NotesTest, F6TogglesBetweenTheNotesAndTheQuestion) {
  tui::View* question = s.app->TopWindow();
  s.Keys("F6");
  EXPECT_EQ(Front(), question);  // no notes: nothing happens
  s.Keys("F4");
  s.Text();  // idle time: the Go Back status line
  s.Keys("Alt-G");
  EXPECT_EQ(Front(), question);
  s.Keys("F6");
  // The notes went behind the question on Go Back and were not closed, so F6 finds them again.
  ASSERT_NE(FrontNotes(), nullptr);
  EXPECT_EQ(FrontNotes()->Title(), "Untitled");
  s.Keys("F6");
  EXPECT_EQ(Front(), question);
}

TEST_F(NotesTest, ShowClipboardAndTheEditMenuShareTheTextViewsClipboard) {
  // Set directly, as a copy from a text view would leave it; the Edit menu must then show and
  // paste the same text.
  ClipboardText() = "copied words\r";
  s.Keys("Alt-E \"s\"");
  ASSERT_NE(FrontNotes(), nullptr);
  EXPECT_EQ(FrontNotes()->Title(), "Clipboard");
  EXPECT_TRUE(s.Text().find("copied words") != std::string::npos);
  s.Keys("Alt-F3 F4 Alt-E \"p\"");  // the clipboard's window only hides
  EXPECT_EQ(FrontNotes()->editor->Text(), "copied words\r");
  // The line break counts as one character, so two steps left select "s\r". Cutting it leaves
  // "copied word", and the undo below puts both characters back.
  s.Keys("Shift-Left Shift-Left Alt-E \"t\"");
  EXPECT_EQ(ClipboardText(), "s\r");
  EXPECT_EQ(FrontNotes()->editor->Text(), "copied word");
  s.Keys("Alt-E \"u\"");
  EXPECT_EQ(FrontNotes()->editor->Text(), "copied words\r");
}

TEST_F(NotesTest, FindAndReplaceFromTheEditMenuWhileTheNotesHaveTheFocus) {
  EXPECT_FALSE(tui::CommandEnabled(tui::cmFind));  // the question is in front
  std::string counted, failed;
  // Typing leaves the cursor after the last word; Ctrl-PgUp takes it to the start, so both places
  // to replace lie ahead of it.
  s.term.PushKeys("F4 \"water and ice and water\" Ctrl-PgUp Alt-E \"r\" \"water\" Tab \"snow\" Alt-P Alt-R Enter");
  // The screen is copied while the message is up, because the next Enter puts it away; the copies
  // are examined once all the keys have run.
  s.term.Then([&] { counted = s.Text(); });
  s.term.PushKeys("Enter Alt-E \"f\" \"steam\" Enter");
  s.term.Then([&] { failed = s.Text(); });
  s.Keys("Enter");
  ASSERT_NE(FrontNotes(), nullptr);
  EXPECT_EQ(FrontNotes()->editor->Text(), "snow and ice and snow");
  EXPECT_NE(counted.find("2 occurrences replaced."), std::string::npos) << counted;
  EXPECT_NE(failed.find("Search string not found."), std::string::npos) << failed;
  EXPECT_TRUE(tui::CommandEnabled(tui::cmSearchAgain));
  s.Keys("F6");
  // The search commands follow the focus: they are enabled while notes are in front and go off
  // again when the question is.
  EXPECT_FALSE(tui::CommandEnabled(tui::cmSearchAgain));
}

TEST(NotesLeaving, UnsavedNotesAreOfferedForSavingWhereverTheyAre) {
  const struct {
    const char* name;
    const char* keys;  // unsaved notes, then where the focus is when F7 comes
  } cases[] = {
      {"notes in front", "F4 \"unsaved\""},
      {"question in front", "F4 \"unsaved\" F6"},
      {"two notes, the unsaved one behind", "F4 \"unsaved\" F4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppScreen s;
    InstallNotesFeature(*s.app);
    s.Page("Question one", "What is it?");
    s.app->OpenPage();
    s.app->ShowCurrentWindow();
    // The check is queued right after F7, so it sees the question before the Esc that Wait is
    // given cancels it. The second F7 asks again and Alt-N declines.
    s.term.PushKeys(std::string(c.keys) + " F7");
    bool asked = false;
    s.term.Then([&] { asked = s.term.Shows("Save untitled file?"); });
    const tui::Command ended = s.Wait("Esc F7 Alt-N");  // Cancel stays; No lets the program end
    EXPECT_TRUE(asked) << s.Text();
    EXPECT_EQ(ended, tui::cmQuit);
    EXPECT_EQ(s.term.Pending(), 0u);  // the first F7 did not end it
    // Looks at every window on the desktop, since in two of the cases the unsaved notes are not in
    // front. Answering No must leave their text in place.
    const tui::View* unsaved = s.app->GetDesktop()->FirstThat([](tui::View* v) {
      auto* w = AsNotesWindow(v);
      return w != nullptr && w->editor->Text() == "unsaved";
    });
    EXPECT_NE(unsaved, nullptr);
    tui::SetEditorDialog({});
    tui::SetEditorClipboard(nullptr);
  }
}

// Stopping the front end asks about modified notes too, but here Esc does not keep the program
// running: like n, it only leaves the file unwritten.
TEST(NotesLeaving, TheEndOfTheRunOffersUnsavedNotesForSaving) {
  const struct {
    const char* answer;
    const char* file;  // "" when nothing is written
  } cases[] = {{"y", "kept"}, {"n", ""}, {"Esc", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    test::TempDir dir;
    AppScreen s;
    TDesktopFrontEnd frontEnd(*s.app);
    InstallNotesFeature(*s.app);
    ASSERT_NE(OpenEditor(*s.app, dir.File("end.txt"), true), nullptr);
    s.Keys("\"kept\"");
    bool asked = false;
    s.term.Then([&] { asked = s.term.Shows("has been modified. Save?"); });
    // Queued before StopFrontEnd, which handles the keys itself while its question is up.
    s.term.PushKeys(c.answer);
    frontEnd.StopFrontEnd();
    EXPECT_TRUE(asked);
    // A missing file is read as empty text, which is what the cases without a save expect.
    EXPECT_EQ(std::filesystem::exists(dir.File("end.txt")) ? test::ReadFile(dir.File("end.txt")) : "", c.file);
    tui::SetEditorDialog({});
    tui::SetEditorClipboard(nullptr);
  }
}

}  // namespace
}  // namespace mero
