// The file dialog: a name line with its history, the list of the current
// directory's files that match the wildcard, its directories, ".." and the
// drive letters, a pane naming the directory and the focused file, and an OK
// or Open button with Cancel. A typed pattern or directory, or a directory or
// drive chosen in the list, changes what the list shows; a file name ends the
// dialog. Names are looked up case-blind, as everywhere in the program.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "tui/dialog.h"
#include "tui/list_viewer.h"

namespace tui {

class Application;
class InputLine;

enum : std::uint16_t { fdOKButton = 0x0001, fdOpenButton = 0x0002 };
inline constexpr int kFileNameMax = 79;
// The drive a name without a drive letter lies on.
inline constexpr char kCurrentDrive = 'C';
// The broadcast the file list sends when its focused entry changes.
inline constexpr Command cmFileFocused = 221;

struct FileEntry {
  enum Kind { File, Directory, Parent, Drive } kind = File;
  std::string name;  // a drive's letter for Drive
  std::int64_t size = 0;
  std::time_t modified = 0;
};

// What the list shows for an entry: "NOTES.TXT", "LESSONS/", "../", "A:".
std::string FileEntryText(const FileEntry& entry);

class FileList : public SortedListBox {
 public:
  FileList(const Rect& bounds, ScrollBar* vScroll);
  void SetEntries(std::vector<FileEntry> entries);
  const FileEntry* Focused() const;
  const std::vector<FileEntry>& Entries() const { return entries_; }
  void FocusItem(int item) override;

 private:
  std::vector<FileEntry> entries_;
};

// Two lines: the directory with the wildcard, and the focused entry's size and time.
class FileInfoPane : public View {
 public:
  explicit FileInfoPane(const Rect& bounds);
  void Draw() override;
  std::string_view GetPalette() const override { return "\x1E"; }
  std::string path;
  const FileEntry* entry = nullptr;
};

class FileDialog : public Dialog {
 public:
  // wildCard is the starting text of the name line: a pattern (which may name
  // a directory, "LESSONS/*.MTX") or a file name. drives are the letters the
  // list offers.
  FileDialog(const std::string& wildCard, const std::string& title, const std::string& inputName,
             std::uint16_t options, std::uint8_t historyId, std::string drives = std::string(1, kCurrentDrive));

  // The chosen file: the typed name as it was when it carries a drive or a
  // full path, or when the list shows the program's current directory;
  // otherwise the list's directory and the name, relative to the current
  // directory where it lies below it, with the drive letter when it is not
  // the current drive.
  std::string FileName() const;
  bool Valid(Command c) override;
  void HandleEvent(Event& e) override;

  // The directory the list shows (POSIX, with a trailing '/'), its drive and the pattern.
  const std::string& Directory() const { return dir_; }
  char Drive() const { return drive_; }
  const std::string& WildCard() const { return wildCard_; }

  InputLine* input = nullptr;
  FileList* files = nullptr;
  FileInfoPane* info = nullptr;
  std::uint8_t historyId;

 private:
  // Shows the directory's entries; false (nothing changed) when it cannot be read.
  bool ChangeTo(char drive, const std::string& dir, const std::string& wildCard);
  void Refresh();
  // A pattern, a directory or a drive in the name line moves the list there
  // (true); a file name is taken (result_ set, false).
  bool MoveByName(const std::string& typed);
  void ShowFocused();
  void Refuse(const std::string& message);

  std::string dir_;
  char drive_ = kCurrentDrive;
  std::string wildCard_;
  std::string drives_;
  std::string result_;
  bool refreshing_ = false;
};

// Runs the dialog modally on the application's desktop with name as the
// starting text; unless it ends with cmCancel, name := the chosen file name
// and the name joins the input history.
Command ExecFileDialog(Application& app, const std::string& title, const std::string& inputName,
                       std::uint16_t options, std::uint8_t historyId, std::string& name,
                       const std::string& drives = std::string(1, kCurrentDrive));

}  // namespace tui
