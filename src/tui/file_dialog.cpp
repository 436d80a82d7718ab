// The file dialog: the list of a directory, moving by names and patterns,
// and the chosen file's name.
#include "tui/file_dialog.h"

#include <algorithm>
#include <memory>

#include "platform/dir_list.h"
#include "platform/dos_clock.h"
#include "platform/dos_path.h"
#include "platform/file_info.h"
#include "tui/application.h"
#include "tui/button.h"
#include "tui/history.h"
#include "tui/input_line.h"
#include "tui/label.h"
#include "tui/message_box.h"
#include "tui/scroll_bar.h"

namespace tui {

namespace {

// Only spaces are cut; a name of nothing but spaces comes back empty, which Valid refuses.
std::string Trimmed(const std::string& s) {
  const std::size_t from = s.find_first_not_of(' ');
  if (from == std::string::npos) return {};
  return s.substr(from, s.find_last_not_of(' ') - from + 1);
}

bool HasDrive(const std::string& s) {
  return s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

// A typed name cut into its drive, its directory part ("" or ending in a
// separator or the drive's colon) and its last part.
struct NameParts {
  bool hasDrive = false;
  char drive = 0;
  std::string dir, last;
};

// Both separators count, and the last one ends the directory part. "a:LESSONS\*.MTX" gives drive
// 'A', dir "a:LESSONS\" and last "*.MTX"; "C:X" has no separator, so dir is "C:" and last is "X".
// The dir keeps the drive as it was typed, and drive stays 0 when none was.
NameParts Split(const std::string& typed) {
  NameParts p;
  p.hasDrive = HasDrive(typed);
  if (p.hasDrive) p.drive = static_cast<char>(UpCase(static_cast<unsigned char>(typed[0])));
  const std::size_t sep = typed.find_last_of("/\\");
  const std::size_t nameAt = sep != std::string::npos ? sep + 1 : (p.hasDrive ? 2 : 0);
  p.dir = typed.substr(0, nameAt);
  p.last = typed.substr(nameAt);
  return p;
}

// Names equal but for case are ordered by their exact bytes, so their order in the list does not
// vary from one reading to the next.
bool LessCaseBlind(const FileEntry& a, const FileEntry& b) {
  const std::string ua = mero::UpperAscii(a.name), ub = mero::UpperAscii(b.name);
  return ua != ub ? ua < ub : a.name < b.name;
}

// "Mar 12, 2024  10:04" in local time.
std::string TimeText(std::time_t t) {
  static constexpr const char* kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const mero::DosDateTime d = mero::LocalDateTime(t);
  auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  // Each month takes three letters of kMonths, so month 3 starts at offset 6, "Mar". The month
  // must be 1 to 12.
  return std::string(kMonths + (d.month - 1) * 3, 3) + " " + two(d.day) + ", " + std::to_string(d.year) + "  " +
         two(d.hour) + ":" + two(d.minute);
}

}  // namespace

std::string FileEntryText(const FileEntry& entry) {
  switch (entry.kind) {
    case FileEntry::Directory: return entry.name + "/";
    case FileEntry::Parent: return "../";
    case FileEntry::Drive: return entry.name + ":";
    case FileEntry::File: break;
  }
  return entry.name;
}

// ---- the list ----

FileList::FileList(const Rect& bounds, ScrollBar* vScroll) : SortedListBox(bounds, 2, vScroll) {}

// The texts are made in the order of the entries, so that item i of the list shows entries_[i];
// Focused depends on this. Replacing entries_ ends the life of the entries that Focused has
// pointed to before.
void FileList::SetEntries(std::vector<FileEntry> entries) {
  entries_ = std::move(entries);
  std::vector<std::string> texts;
  texts.reserve(entries_.size());
  for (const FileEntry& e : entries_) texts.push_back(FileEntryText(e));
  NewList(std::move(texts));
  // An empty list has no item to focus, so the broadcast is sent from here. Through it the dialog
  // drops the pane's pointer to an entry that no longer exists; Refresh counts on this when the
  // directory cannot be read.
  if (entries_.empty()) Message(Owner(), evBroadcast, cmFileFocused, this);
}

// The pointer leads into entries_ and holds only until the next SetEntries. An empty list, or a
// focus outside the entries, gives null.
const FileEntry* FileList::Focused() const {
  if (focused < 0 || focused >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[static_cast<std::size_t>(focused)];
}

// The list passes itself as the sender, by which FileDialog::HandleEvent tells its own list's
// broadcasts from others.
void FileList::FocusItem(int item) {
  SortedListBox::FocusItem(item);
  Message(Owner(), evBroadcast, cmFileFocused, this);
}

// ---- the information pane ----

FileInfoPane::FileInfoPane(const Rect& bounds) : View(bounds) {}

void FileInfoPane::Draw() {
  const std::uint8_t color = GetColor(1);
  DrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  // A long path keeps its end, where the directory and the pattern are.
  std::string shown = path;
  const int width = size.x - 2;
  // In the dialog the pane is 58 columns wide, which leaves 56 for the path: one of 60 characters
  // is shown as "..." and its last 53.
  if (static_cast<int>(shown.size()) > width) shown = "..." + shown.substr(shown.size() - static_cast<std::size_t>(width - 3));
  b.MoveStr(1, shown, color);
  WriteLine(0, 0, size.x, 1, b);
  b.MoveChar(0, ' ', color, size.x);
  if (entry != nullptr) {
    switch (entry->kind) {
      case FileEntry::File: {
        // The columns are counted from the right edge. In a pane of 58 the name gets at most 24
        // columns from column 1, the size ends at column 36, and the 19 characters of the time
        // start at 38.
        b.MoveStr(1, entry->name.substr(0, static_cast<std::size_t>(std::max(0, size.x - 34))), color);
        const std::string bytes = std::to_string(entry->size);
        b.MoveStr(size.x - 21 - static_cast<int>(bytes.size()), bytes, color);
        b.MoveStr(size.x - 20, TimeText(entry->modified), color);
        break;
      }
      case FileEntry::Directory: b.MoveStr(1, FileEntryText(*entry) + "  directory", color); break;
      case FileEntry::Parent: b.MoveStr(1, "../  the directory above", color); break;
      case FileEntry::Drive: b.MoveStr(1, "Drive " + entry->name + ":", color); break;
    }
  }
  WriteLine(0, 1, size.x, 1, b);
}

// ---- the dialog ----

FileDialog::FileDialog(const std::string& wildCard, const std::string& title, const std::string& inputName,
                       std::uint16_t fdOptions, std::uint8_t history, std::string drives)
    : Dialog(Rect(0, 0, 64, 20), title), historyId(history), drives_(std::move(drives)) {
  options |= ofCentered;
  input = new InputLine(Rect(3, 3, 48, 4), kFileNameMax);
  Insert(input);
  Insert(new Label(Rect(2, 2, 3 + CStrLen(inputName), 3), inputName, input));
  Insert(new History(Rect(48, 3, 51, 4), input, historyId));
  // On a short screen the list gives up rows and the information pane moves up.
  auto* bar = new ScrollBar(Rect(48, 6, 49, 16));
  bar->growMode = gfGrowHiY;
  Insert(bar);
  files = new FileList(Rect(3, 6, 48, 16), bar);
  files->growMode = gfGrowHiY;
  Insert(files);
  Insert(new Label(Rect(2, 5, 10, 6), "~F~iles", files));
  info = new FileInfoPane(Rect(3, 17, 61, 19));
  info->growMode = gfGrowLoY | gfGrowHiY;
  Insert(info);
  const char* ok = (fdOptions & fdOpenButton) ? "~O~pen" : "O~K~";
  Insert(new Button(Rect(52, 3, 62, 5), ok, cmOK, bfDefault));
  Insert(new Button(Rect(52, 6, 62, 8), "Cancel", cmCancel, bfNormal));

  dir_ = mero::CurrentDirectory();
  if (dir_.empty()) dir_ = "/";
  wildCard_ = "*.*";
  const std::string start = Trimmed(wildCard);
  const NameParts parts = Split(start);
  // Only a pattern whose directory part has no wildcard sets what the list shows. Other starting
  // text is taken as a file name: it goes into the name line while the list shows "*.*".
  if (mero::HasWildcard(parts.last) && !mero::HasWildcard(parts.dir)) {
    // A starting pattern may name its directory; one that does not exist
    // leaves the list in the current directory.
    const std::string dir = parts.dir.empty() || parts.dir == start.substr(0, 2)
                                ? dir_
                                : mero::ExpandDirectory(parts.dir, dir_);
    if (!ChangeTo(parts.hasDrive ? parts.drive : drive_, dir, parts.last)) {
      // The failed ChangeTo has left the drive and directory alone, so Refresh applies the new
      // pattern to the directory in force.
      wildCard_ = parts.last;
      Refresh();
    }
    input->SetText(wildCard_);
  } else {
    Refresh();
    input->SetText(start);
  }
  input->Select();
}

bool FileDialog::ChangeTo(char drive, const std::string& dir, const std::string& wildCard) {
  std::vector<mero::DirEntry> found;
  // The directory is read before any member is assigned, so a failure leaves the dialog as it was.
  if (mero::ListDirectory(dir, found) != 0) return false;
  drive_ = drive;
  dir_ = dir;
  wildCard_ = wildCard;
  std::vector<FileEntry> fileEntries, dirEntries;
  for (mero::DirEntry& d : found) {
    // Directories are listed whatever the pattern is; the wildcard picks among files only.
    if (d.directory) {
      dirEntries.push_back({FileEntry::Directory, std::move(d.name), 0, d.modified});
    } else if (mero::MatchesWildcard(d.name, wildCard_)) {
      fileEntries.push_back({FileEntry::File, std::move(d.name), d.size, d.modified});
    }
  }
  // Files and directories are sorted apart, because the list shows the files first, then "..", the
  // directories and the drives.
  std::sort(fileEntries.begin(), fileEntries.end(), LessCaseBlind);
  std::sort(dirEntries.begin(), dirEntries.end(), LessCaseBlind);
  std::vector<FileEntry> entries = std::move(fileEntries);
  // The root has no directory above it, so it gets no "../" entry.
  if (dir_ != "/") entries.push_back({FileEntry::Parent, "..", 0, 0});
  entries.insert(entries.end(), dirEntries.begin(), dirEntries.end());
  for (char letter : drives_) entries.push_back({FileEntry::Drive, std::string(1, letter), 0, 0});
  info->path = std::string(1, drive_) + ":" + dir_ + wildCard_;
  // While the flag is set, focus broadcasts coming out of SetEntries update the pane but leave the
  // name line alone. The ShowFocused call after it then writes the line once, and only if the list
  // has the focus.
  refreshing_ = true;
  files->SetEntries(std::move(entries));
  refreshing_ = false;
  ShowFocused();
  return true;
}

// When the directory cannot be read, the path is still shown, above an empty list, so that no
// entries of another directory stay on view under it.
void FileDialog::Refresh() {
  if (!ChangeTo(drive_, dir_, wildCard_)) {
    info->path = std::string(1, drive_) + ":" + dir_ + wildCard_;
    files->SetEntries({});
  }
}

void FileDialog::Refuse(const std::string& message) {
  MessageBox(message, mfError | mfOKButton);
  input->Select();
  input->SelectAll(true);
}

// The tests run from the most special form to the plain file name, so an existing directory is
// never taken for a file. A refused name also returns true: that only means no file was chosen,
// and the dialog stays open.
bool FileDialog::MoveByName(const std::string& typed) {
  const NameParts parts = Split(typed);
  const char drive = parts.hasDrive ? parts.drive : drive_;
  // A drive alone shows its root.
  if (parts.hasDrive && typed.find_first_not_of("/\\", 2) == std::string::npos) {
    if (!ChangeTo(drive, "/", wildCard_)) Refuse(std::string("Cannot read drive ") + drive + ":.");
    return true;
  }
  if (mero::HasWildcard(parts.dir)) {
    Refuse("Wildcards are only taken in the file name: " + typed);
    return true;
  }
  if (mero::HasWildcard(parts.last)) {
    const bool here = parts.dir.empty() || parts.dir == typed.substr(0, 2);
    const std::string dir = here ? dir_ : mero::ExpandDirectory(parts.dir, dir_);
    if (!ChangeTo(drive, dir, parts.last)) Refuse("There is no directory " + parts.dir + ".");
    return true;
  }
  const std::string full = mero::ExpandPath(typed, dir_);
  if (mero::PathIsDirectory(full)) {
    if (!ChangeTo(drive, mero::ExpandDirectory(typed, dir_), wildCard_)) Refuse("Cannot read the directory " + typed + ".");
    return true;
  }
  // The text ends in a separator, or is otherwise without a last part, and no such directory
  // exists, so there is no file name to take.
  if (parts.last.empty()) {
    Refuse("There is no directory " + typed + ".");
    return true;
  }
  // A file: named as typed when that names it unambiguously, otherwise by
  // where the list shows it.
  const std::string cwd = mero::CurrentDirectory();
  if (mero::IsAbsoluteDosPath(typed)) {
    // A full path typed without a drive letter refers to the drive the list shows: with the list
    // on A, "\X.TXT" becomes "A:\X.TXT".
    result_ = parts.hasDrive || drive == kCurrentDrive ? typed : std::string(1, drive) + ":" + typed;
    return false;
  }
  // The list shows the program's own current directory, so the name means the same file with no
  // directory added.
  if (!parts.hasDrive && drive == kCurrentDrive && dir_ == cwd) {
    result_ = typed;
    return false;
  }
  // A path below the current directory is shortened to its relative part: with "/work/" as the
  // current directory, "/work/LESSONS/A.MTX" becomes "LESSONS/A.MTX". Elsewhere the full path
  // stays.
  std::string name = !cwd.empty() && full.starts_with(cwd) ? full.substr(cwd.size()) : full;
  if (drive != kCurrentDrive) name = std::string(1, drive) + ":" + name;
  result_ = name;
  return false;
}

bool FileDialog::Valid(Command c) {
  // These two commands need no file name. Any other command has to get one out of the name line
  // before the dialog may end.
  if (c == cmCancel || c == cmValid) return Dialog::Valid(c);
  const std::string typed = Trimmed(input->Text());
  // A name left from an earlier attempt must not come out of FileName when this one fails.
  result_.clear();
  if (typed.empty()) {
    input->Select();
    return false;
  }
  if (MoveByName(typed)) {
    // After a move the line holds the pattern in force, which is the typed one if ChangeTo
    // accepted it and the former one otherwise.
    input->SetText(wildCard_);
    input->DrawView();
    return false;
  }
  // The input line limits what is typed, but MoveByName may have put a directory and a drive in
  // front of it, so the length is checked again on the result.
  if (static_cast<int>(result_.size()) > kFileNameMax) {
    Refuse("The file's name would be longer than " + std::to_string(kFileNameMax) + " characters.");
    result_.clear();
    return false;
  }
  return Dialog::Valid(c);
}

std::string FileDialog::FileName() const { return result_; }

void FileDialog::ShowFocused() {
  const FileEntry* entry = files->Focused();
  // The pane keeps a pointer into the list's entries, so it has to be set anew, null included,
  // whenever the list is refilled.
  info->entry = entry;
  info->DrawView();
  // The name line follows the list only while the list has the focus; otherwise a refill would
  // overwrite what the user typed.
  if (refreshing_ || entry == nullptr || !files->GetState(sfFocused)) return;
  switch (entry->kind) {
    case FileEntry::File: input->SetText(entry->name); break;
    case FileEntry::Directory: input->SetText(entry->name + "/" + wildCard_); break;
    case FileEntry::Parent: input->SetText("../" + wildCard_); break;
    case FileEntry::Drive: input->SetText(entry->name + ":"); break;
  }
  input->DrawView();
}

void FileDialog::HandleEvent(Event& e) {
  Dialog::HandleEvent(e);
  // The base class goes first and may have cleared the event, in which case what is no longer
  // evBroadcast.
  if (e.what != evBroadcast || e.message.infoPtr != files) return;
  if (e.message.command == cmFileFocused) {
    ShowFocused();
    ClearEvent(e);
  } else if (e.message.command == cmReceivedFocus) {
    ShowFocused();  // the name line shows the entry the list comes back to
  } else if (e.message.command == cmListItemSelected) {
    // A double click (or Space) on an entry opens it, as the default button does.
    PutEvent(Event::Cmd(cmOK));
    ClearEvent(e);
  }
}

// The name is replaced only when the dialog ends with something other than cmCancel; a cancelled
// dialog leaves both the name and the history untouched.
Command ExecFileDialog(Application& app, const std::string& title, const std::string& inputName,
                       std::uint16_t options, std::uint8_t historyId, std::string& name, const std::string& drives) {
  auto d = std::make_unique<FileDialog>(name, title, inputName, options, historyId, drives);
  const Command result = app.ExecDialog(d.get());
  if (result == cmCancel) return result;
  name = d->FileName();
  HistoryAdd(historyId, name);
  return result;
}

}  // namespace tui
