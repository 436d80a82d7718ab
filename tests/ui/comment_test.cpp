// The Comment dialog (F9): the COMMENT record's exact bytes, two comments on one
// page, a busy or read-only COMMENT file (message, the text kept for another
// try), and F9 with no window open.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app_screen.h"
#include "services/configuration.h"
#include "services/fatal.h"
#include "services/io_errors.h"
#include "platform/dos_clock.h"
#include "records/temp_dir.h"
#include "ui/desktop_features.h"

namespace mero {
namespace {

using testing::AppScreen;

// Types into the Comment dialog through queued keys and compares the bytes that reach DATA/COMMENT
// under a temporary site directory. SetUp writes the site's files before InitConfiguration is
// pointed at them, then sets the exercise name and version and shows a page named Q1; these become
// the fields of each record's heading line. The application is declared after the directory, so it
// is destroyed first and the files outlast it.
class CommentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitIOErrors();
    SetRetryPause([](int) {});  // a busy file gives up at once
    // The records begin with LAB-12 only, not with the whole of this line.
    test::WriteFile(site.File("MEROCONF"), "LAB-12-NORTH\r\n");
    std::filesystem::create_directory(site.File("DATA"));
    TConfigurationInput input;
    input.args = {"-MERO", site.Dir()};
    input.currentDirectory = site.Dir();
    InitConfiguration(input);
    SetExerciseName("DEMO");
    SetExerciseVersion("2.1");
    InstallCommentFeature(*s.app);
    s.Page("Question one", "What is it?");
    // This name, not the page's title, ends the heading line and appears in the dialog as "Comment
    // on Q1".
    s.next->SetName("Q1");
    s.app->OpenPage();
    s.app->ShowCurrentWindow();
  }
  void TearDown() override {
    DoneConfiguration();
    SetExerciseName("");
    SetExerciseVersion("");
    InitIOErrors();
  }
  std::string CommentFile() { return site.File("DATA/COMMENT"); }
  // The file with every date made MM/DD/YY.
  std::string Normalised() {
    std::string text = test::ReadFile(CommentFile());
    auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    // A match spans ten characters, from comma to comma, so the loop stops where fewer are left;
    // that bound also covers the slashes and commas, which are read without a check of their own.
    for (std::size_t i = 0; i + 10 <= text.size(); ++i) {
      const bool date = text[i] == ',' && digit(i + 1) && digit(i + 2) && text[i + 3] == '/' && digit(i + 4) &&
                        digit(i + 5) && text[i + 6] == '/' && digit(i + 7) && digit(i + 8) && text[i + 9] == ',';
      // Eight characters replace eight, so the length and the later indexes stay right.
      if (date) text.replace(i + 1, 8, "MM/DD/YY");
    }
    return text;
  }
  test::TempDir site;
  AppScreen s;
};

TEST_F(CommentTest, RecordsAreAppendedWholeWithCrLineBreaksAndAFormFeedLine) {
  // Pushed keys wait until s.Keys runs the application. Then places a check between them, so the
  // screen is compared with both lines typed and before Alt-S saves.
  s.term.PushKeys("F9 \"First\" Enter \"second line\"");
  s.term.Then([&] { testing::ExpectScreen("comment_dialog", s.Text()); });
  s.Keys("Alt-S F9 \"ok\" Alt-S");
  // Enter inside the comment is stored as a bare \r. The text is followed by \r\r\n, and a form
  // feed on a line of its own ends the record.
  const std::string record1 = "LAB-12,DEMO,2.1,MM/DD/YY,Q1\r\nFirst\rsecond line\r\r\n\x0C\r\n";
  const std::string record2 = "LAB-12,DEMO,2.1,MM/DD/YY,Q1\r\nok\r\r\n\x0C\r\n";
  EXPECT_EQ(Normalised(), record1 + record2);
  EXPECT_EQ(std::string(DateText()).size(), 8u);
  EXPECT_FALSE(std::filesystem::exists(site.File("DATA/COMMENT.$$$")));
}

TEST_F(CommentTest, CancelAndCharactersOutsidePlainAsciiWriteNothing) {
  // Esc drops the first text, and the second dialog must start empty: only the x is recorded.
  s.term.PushKeys("F9 \"gone\" Esc F9");
  s.term.PushKey(static_cast<tui::KeyCode>(0x00E9));  // a CP437 letter beyond 127 is not typed
  s.Keys("\"x\" Alt-S");
  EXPECT_EQ(Normalised(), "LAB-12,DEMO,2.1,MM/DD/YY,Q1\r\nx\r\r\n\x0C\r\n");
}

TEST_F(CommentTest, AnUnwritableCommentFileKeepsTheTextForAnotherTry) {
  struct Case {
    const char* what;
    std::function<std::function<void()>(const std::string& path)> block;  // returns the unblock step
  } cases[] = {
      {"busy",
       [](const std::string& path) -> std::function<void()> {
         const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
         struct flock lock {};
         lock.l_type = F_WRLCK;
         lock.l_whence = SEEK_SET;
         // The lock belongs to the open file description, so it also conflicts with other opens of
         // the file in this same process, where the application runs; an ordinary F_SETLK lock
         // would not. The zeroed l_len stretches it to the end of the file, and it lasts until the
         // descriptor is closed.
         EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
         return [fd] { ::close(fd); };
       }},
      {"read-only",
       [](const std::string& path) -> std::function<void()> {
         test::WriteFile(path, "");
         ::chmod(path.c_str(), 0444);
         return [path] { ::chmod(path.c_str(), 0644); };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without the file the one before it left behind.
    std::filesystem::remove(CommentFile());
    std::function<void()> unblock = c.block(CommentFile());
    s.term.PushKeys("F9 \"keep me\" Alt-S");
    s.term.Then([&] { EXPECT_TRUE(s.term.Shows("Unable to save your comment.")); });
    s.term.PushKeys("Enter");
    // Runs once Enter has put the message away: the dialog is back with its text and the file is
    // still empty. The block is lifted here, so the Alt-S that follows can save.
    s.term.Then([&] {
      EXPECT_TRUE(s.term.Shows("Comment on Q1"));
      EXPECT_TRUE(s.term.Shows("keep me"));
      EXPECT_EQ(test::ReadFile(CommentFile()), "");
      unblock();
    });
    s.Keys("Alt-S");
    EXPECT_EQ(Normalised(), "LAB-12,DEMO,2.1,MM/DD/YY,Q1\r\nkeep me\r\r\n\x0C\r\n");
  }
}

TEST(CommentNoWindow, F9WithAnEmptyStackDoesNothing) {
  AppScreen s;
  InstallCommentFeature(*s.app);
  s.term.PushKeys("F9");
  s.term.Then([&] { EXPECT_FALSE(s.term.Shows("Comment on")); });
  s.Keys("");
}

}  // namespace
}  // namespace mero
