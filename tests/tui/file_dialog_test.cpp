// The file dialog on a real temporary directory: the list filtered by the
// wildcard (case-blind), directories entered by name, pattern or the list,
// "..", drives, the name it gives back, the history, refusals that keep it
// open, and the dialog on the screen.
#include <gtest/gtest.h>

#include <unistd.h>
#include <utime.h>

#include <ctime>

#include <filesystem>

#include "records/temp_dir.h"
#include "screen_fixture.h"
#include "tui/file_dialog.h"
#include "tui/history.h"
#include "tui/input_line.h"

namespace tui {
namespace {

using testing::ExpectGolden;
using testing::Screen;

// lessons/ (the current directory) with files of every kind, a subdirectory
// and a hidden file.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lessons = tmp.Dir() + "lessons/";
    std::filesystem::create_directories(lessons + "Sub");
    for (const char* name : {"LESSON.TXT", "lesson2.txt", "NOTES.MTX", "readme", ".hidden.txt", "Sub/INNER.TXT"}) {
      mero::test::WriteFile(lessons + name, "12345");
      // A fixed local time for the information pane.
      std::tm tm{};
      tm.tm_year = 2024 - 1900;
      tm.tm_mon = 2;
      tm.tm_mday = 12;
      tm.tm_hour = 10;
      tm.tm_min = 4;
      tm.tm_isdst = -1;
      const utimbuf times{std::mktime(&tm), std::mktime(&tm)};
      ::utime((lessons + name).c_str(), &times);
    }
    saved = std::filesystem::current_path();
    std::filesystem::current_path(lessons);
    HistoryClear();
  }
  void TearDown() override {
    std::filesystem::current_path(saved);
    HistoryClear();
  }
  // The list's entries joined by '|'.
  static std::string Listed(const FileDialog& d) {
    std::string out;
    for (const FileEntry& e : d.files->Entries()) out += (out.empty() ? "" : "|") + FileEntryText(e);
    return out;
  }
  mero::test::TempDir tmp;
  std::string lessons;
  std::filesystem::path saved;
};

TEST_F(FileDialogTest, TheListShowsMatchingFilesCaseBlindThenDirectoriesAndDrives) {
  const struct {
    const char* start;
    const char* drives;
    const char* listed;
  } cases[] = {
      {"*.TXT", "C", "LESSON.TXT|lesson2.txt|../|Sub/|C:"},
      {"*.txt", "C", "LESSON.TXT|lesson2.txt|../|Sub/|C:"},
      {"*.*", "C", "LESSON.TXT|lesson2.txt|NOTES.MTX|readme|../|Sub/|C:"},
      {"*.MTX", "AC", "NOTES.MTX|../|Sub/|A:|C:"},
      {"LESSON?.*", "C", "lesson2.txt|../|Sub/|C:"},
      {"readme.*", "C", "readme|../|Sub/|C:"},  // NAME.* takes a name without extension
      {"sub/*.TXT", "C", "INNER.TXT|../|C:"},     // a pattern may name its directory
      {"nowhere/*.TXT", "C", "LESSON.TXT|lesson2.txt|../|Sub/|C:"},
  };
  for (const auto& c : cases) {
    FileDialog d(c.start, "Open file", "~N~ame", fdOpenButton, 100, c.drives);
    EXPECT_EQ(Listed(d), c.listed) << c.start;
  }
}

TEST_F(FileDialogTest, NamesPatternsAndTheListMoveThroughDirectoriesOrChooseAFile) {
  const struct {
    const char* name;
    const char* keys;  // then Esc: a dialog still open is cancelled
    const char* chosen;  // "" when cancelled
    const char* dirBelow;  // the list's directory below the temporary one when cancelled
    const char* listed;
  } cases[] = {
      {"a name in the current directory, as typed", "\"lesson.txt\" Enter", "lesson.txt", "", ""},
      {"a directory typed case-blind", "\"sub\" Enter", "", "lessons/Sub/", "INNER.TXT|../|C:"},
      {"a pattern with its directory", "\"SUB/*.*\" Enter", "", "lessons/Sub/", "INNER.TXT|../|C:"},
      {"the directory above", "\"../*.TXT\" Enter", "", "", "../|lessons/|C:"},
      // Below the current directory: as the disk spells it.
      {"a file below the current directory", "\"sub\" Enter \"inner.txt\" Enter", "Sub/INNER.TXT", "", ""},
      {"a file chosen in the list", "Tab Down Enter", "lesson2.txt", "", ""},
      {"a directory chosen in the list", "Tab \"s\" Enter", "", "lessons/Sub/", "INNER.TXT|../|C:"},
      {"into and out of a directory", "Tab \"s\" Enter Down Enter", "", "lessons/", "LESSON.TXT|lesson2.txt|../|Sub/|C:"},
      {"a directory that does not exist", "\"nowhere/*.TXT\" Enter Enter", "", "lessons/",
       "LESSON.TXT|lesson2.txt|../|Sub/|C:"},
      {"an empty name", "Ctrl-Y Enter", "", "lessons/", "LESSON.TXT|lesson2.txt|../|Sub/|C:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s;
    std::string listed, dir;
    s.term.PushKeys(c.keys);
    s.term.Then([&] {
      auto* d = dynamic_cast<FileDialog*>(s.app->TopView());
      if (d == nullptr) return;
      listed = Listed(*d);
      dir = d->Directory();
    });
    s.term.PushKeys("Esc");
    std::string name = "*.TXT";
    const Command result = ExecFileDialog(*s.app, "Open file", "~N~ame", fdOpenButton, 100, name);
    if (*c.chosen != '\0') {
      EXPECT_EQ(result, cmOK);
      EXPECT_EQ(name, c.chosen);
      EXPECT_EQ(HistoryStr(100, 0), c.chosen);
    } else {
      EXPECT_EQ(result, cmCancel);
      EXPECT_EQ(name, "*.TXT");
      EXPECT_EQ(dir, tmp.Dir() + c.dirBelow);
      EXPECT_EQ(listed, c.listed);
    }
  }
}

TEST_F(FileDialogTest, TheNameCarriesTheDriveAndAPathWhereTheListShowsItElsewhere) {
  const std::string full = lessons + "LESSON.TXT";
  const struct {
    const char* drives;
    std::string keys;
    std::string chosen;
  } cases[] = {
      {"C", "\"" + full + "\" Enter", full},                           // a full path as typed
      {"AC", "\"B:" + full + "\" Enter", "B:" + full},                 // with its own drive
      {"AC", "\"A:\" Enter \"" + full + "\" Enter", "A:" + full},      // the list's drive
      {"AC", "\"A:\" Enter \"" + lessons + "\" Enter \"lesson.txt\" Enter", "A:LESSON.TXT"},
      {"C", "\"../*.*\" Enter \"lessons/notes.mtx\" Enter", "NOTES.MTX"},
      {"C", "\"../*.*\" Enter \"other.txt\" Enter", tmp.Dir() + "other.txt"},  // above: a full path
  };
  for (const auto& c : cases) {
    Screen s;
    s.term.PushKeys(c.keys);
    std::string name = "*.*";
    EXPECT_EQ(ExecFileDialog(*s.app, "Open file", "~N~ame", fdOpenButton, 100, name, c.drives), cmOK) << c.keys;
    EXPECT_EQ(name, c.chosen) << c.keys;
  }
}

TEST_F(FileDialogTest, ADoubleClickOpensTheEntryAndTheDriveShowsItsRoot) {
  Screen s;
  FileDialog* dialog = nullptr;
  std::string dirAfterDrive;
  s.term.Then([&] {
    dialog = dynamic_cast<FileDialog*>(s.app->TopView());
    ASSERT_NE(dialog, nullptr);
    const Point drive = dialog->files->MakeGlobal({2, 3});  // NOTES.MTX ../ Sub/ A: C:
    s.term.PushClick(drive.x, drive.y);
    s.term.PushClick(drive.x, drive.y, true);
    s.term.Then([&] {
      dirAfterDrive = std::string(1, dialog->Drive()) + ":" + dialog->Directory();
      s.term.PushKeys("Alt-N \"" + lessons + "*.TXT\" Enter");
      s.term.Then([&] {
        const Point file = dialog->files->MakeGlobal({2, 1});  // "lesson2.txt"
        s.term.PushClick(file.x, file.y);
        s.term.PushClick(file.x, file.y, true);
      });
    });
  });
  std::string name = "*.MTX";
  EXPECT_EQ(ExecFileDialog(*s.app, "Open file", "~N~ame", fdOpenButton, 100, name, "AC"), cmOK);
  EXPECT_EQ(dirAfterDrive, "A:/");
  EXPECT_EQ(name, "A:lesson2.txt");  // in the current directory, on drive A
}

TEST_F(FileDialogTest, DialogOnTheScreen) {
  Screen s;
  std::string screen;
  s.term.PushKeys("Tab Down");
  s.term.Then([&] { screen = s.Text(); });
  s.term.PushKeys("Esc");
  std::string name = "*.TXT";
  ExecFileDialog(*s.app, "Open a file", "~N~ame", fdOpenButton, 100, name, "AC");
  // The temporary directory's name changes from run to run.
  for (std::size_t at; (at = screen.find(tmp.Dir())) != std::string::npos;) screen.replace(at, tmp.Dir().size(), "/TMP/");
  ExpectGolden("file_dialog", screen);
}


// The desktop of an 80 x 20 terminal has 18 rows: the dialog is cut to them
// (its list gives up rows, its frame and information pane stay whole), and a
// larger screen gives the rows back.
TEST_F(FileDialogTest, OnAShortScreenTheDialogFitsWholeAndGrowsBackWithTheScreen) {
  Screen s(80, 20);
  struct Seen {
    Rect dialog, list, info;
  };
  std::vector<Seen> seen;
  auto look = [&] {
    auto* d = dynamic_cast<FileDialog*>(s.app->TopView());
    ASSERT_NE(d, nullptr);
    seen.push_back({d->GetBounds(), d->files->GetBounds(), d->info->GetBounds()});
  };
  s.term.Then(look);
  s.term.PushResize(80, 25);
  s.term.Then(look);
  s.term.PushKeys("Esc");
  std::string name = "*.TXT";
  ExecFileDialog(*s.app, "Open a file", "~N~ame", fdOpenButton, 100, name, "C");
  ASSERT_EQ(seen.size(), 2u);
  const Point desktop = s.app->GetDesktop()->size;
  EXPECT_EQ(desktop.y, 23);
  // On 18 rows: the whole frame inside the desktop, the pane's two rows above the bottom frame.
  EXPECT_GE(seen[0].dialog.a.y, 0);
  EXPECT_EQ(seen[0].dialog.Height(), 18);
  EXPECT_EQ(seen[0].list.Height(), 8);
  EXPECT_EQ(seen[0].info.b.y, seen[0].dialog.Height() - 1);
  EXPECT_EQ(seen[0].info.Height(), 2);
  // Grown back: the dialog's own 20 rows and a list of 10.
  EXPECT_EQ(seen[1].dialog.Height(), 20);
  EXPECT_EQ(seen[1].list.Height(), 10);
  EXPECT_EQ(seen[1].info, Rect(3, 17, 61, 19));
}

}  // namespace
}  // namespace tui
