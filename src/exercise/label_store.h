// The label store: the list of open exercise files, label lookup across them
// and the reading of a label's stored lines through one open file handle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mero {

class TExerciseFile;  // exercise_file.h

// Read position of the current label. SaveCursor/RestoreCursor copy it.
struct TLabelCursor {
  std::int32_t position = 0;      // absolute offset of the next stored line
  std::int32_t end = 0;           // offset where the label's text ends
  TExerciseFile* file = nullptr;  // file holding the label, or none
};

// Empty file list, no current file, empty cache. Call before anything else;
// tests call it to start clean (it also drops whatever a previous run left).
void InitLabelStore();

// Closes the current handle and frees every open exercise file.
void DoneLabelStore();

// Looks the exercise up (LocateFile of the .MTX name, then of the text name),
// opens it (compiling when needed) and makes it the current file. False, and
// nothing changed, when neither file is found. An exercise already open (its
// compiled name occurs in an open file's compiled path) is only made current.
// Opening or closing files forgets the read position of another file.
// mayCompile false: a text whose compiled file is missing or out of date is
// not compiled but ends the program with a message (see TExerciseFile).
bool FindAndOpenExerciseFile(const std::string& name, bool mayCompile = true);

// As FindAndOpenExerciseFile; FatalError "Could not find '<name>'" otherwise.
void OpenExerciseFileOrFail(const std::string& name, bool mayCompile = true);

// Removes the first open file whose compiled path contains the compiled name
// of name; then the first file of the list (if any) becomes current.
void CloseExerciseFile(const std::string& name);

// The name a lookup of label compares with the names of the labels: label
// in capitals without one leading colon (the names are kept so). A label
// in capitals is viewed where it is (it must outlive this); others are made
// in place for names of a line's length.
class TLabelLookupName {
 public:
  explicit TLabelLookupName(std::string_view label);
  TLabelLookupName(const TLabelLookupName&) = delete;
  TLabelLookupName& operator=(const TLabelLookupName&) = delete;
  std::string_view Name() const { return name_; }

 private:
  char buffer_[256];
  std::string spill_;
  std::string_view name_;
};

// Label search into a private cursor: case-blind, one leading colon optional,
// false for "" and ":". The store's cursor and cache are left alone.
bool LabelExists(const std::string& label);

// As LabelExists; text := where the label's text lies, for StartLabelAt.
bool FindLabelText(const std::string& label, TLabelCursor& text);

// As StartLabel(label, line) for the text FindLabelText gave for label, with
// no file opened or closed since: the label is not looked up again.
bool StartLabelAt(const std::string& label, const TLabelCursor& text, std::string& line);

// Starts reading label: line := its line 1. False (and line empty) when the
// label does not exist or has no lines. After a missing label, ReadNextLine
// gives nothing (it never goes on with the label read before).
bool StartLabel(const std::string& label, std::string& line);

// The next stored line of the current label; false at its end.
bool ReadNextLine(std::string& line);

// Line n (1-based) of label; empty for a missing label, n <= 0 or n beyond
// the last line. Reading lines 1, 2, 3, ... of one label (spelled the same
// each time) costs one seek in all (and a read per 16 KB of its text).
std::string GetLabelLine(const std::string& label, int n);

// Number of stored lines of label; 0 for a missing or empty label.
int CountLabelLines(const std::string& label);

// The stored lines of label in one open file only (found by name as
// CloseExerciseFile finds it), whatever the other open files define. False
// when that file is not open or has no such label. The read position and the
// cache are left as they were.
bool LabelLinesOfFile(const std::string& fileName, const std::string& label,
                      std::vector<std::string>& lines);

// Copy and put back the read position (not the current label or line number).
// Restoring a position other than the present one also forgets which label
// GetLabelLine was reading, so its next call starts its label again and always
// gives the right line. A saved position in a file closed since reads nothing.
TLabelCursor SaveCursor();
void RestoreCursor(const TLabelCursor& cursor);

// Lists ":" + name of every label of every open file (files in opening order,
// labels in file order, nameless entries skipped); "" when exhausted.
std::string FirstLabelName();
std::string NextLabelName();

// Indexed form of the FirstLabelName/NextLabelName scan: exactly the names that
// scan would list that begin with prefix (compared byte for byte, so give the
// prefix in capitals with its colon, e.g. ":Q1." or ":Q1-"), in the same order.
// A prefix without a leading colon is taken as if it had one; "" lists all.
// A question's tags (a prefix ending in '.' or '-') cost one look at the names
// at first (the '.' and '-' tags of one question together) and, once a few
// questions were asked about, time in proportion to the matches; see
// TLabelIndex::FindPrefix. Does not disturb a FirstLabelName/NextLabelName
// listing in progress.
std::vector<std::string> LabelNamesWithPrefix(const std::string& prefix);

// A label by its place in the open files' indexes: the file (0-based, in
// search order) and its entry there (0-based, in file order; a nameless
// label line has an entry too). Valid until a file is opened or closed.
struct TLabelRef {
  std::uint32_t file = 0;
  std::uint32_t entry = 0;
  bool operator==(const TLabelRef&) const = default;
};

// The label a lookup of label finds (the one LabelExists finds and a run
// reads), by the same rules; false when there is none.
bool FindLabelRef(std::string_view label, TLabelRef& ref);

// The number of open files, and of the entries of one of them.
std::size_t OpenFileCount();
// Makes what label lookups build the first time they need it, for every open
// file (before the process is copied, so that the copies share it).
void PrepareLabelLookups();
std::size_t LabelEntryCount(std::size_t file);

// The name of an entry: capitals, no colon; empty for a nameless label line.
// The view lasts while the file stays open.
std::string_view LabelEntryName(const TLabelRef& ref);

// The labels LabelNamesWithPrefix lists, in the same order, as references
// (refs is cleared first).
void LabelRefsWithPrefix(std::string_view prefix, std::vector<TLabelRef>& refs);

// text name := the name as written, with ".TXT" added when it has no
// extension; compiled name := the name itself when its extension is .MTX,
// otherwise its directory as written and its base in capitals + ".MTX".
// Open files are matched by these names case-blind, as DOS names are.
void MakeExerciseNames(const std::string& name, std::string& textName,
                       std::string& compiledName);

// Compiled paths of the open files, in list order.
std::vector<std::string> OpenExercisePaths();

// Test hooks: operations on the one file handle since the last reset.
struct LabelStoreCounters {
  long opens = 0;   // handle opened (selecting a file)
  long closes = 0;  // handle closed
  long seeks = 0;   // positioning of the handle
  long reads = 0;   // stored lines read
  long blocks = 0;  // blocks of text read from the handle
  long finds = 0;   // lookups that searched the open files' indexes
};
LabelStoreCounters GetLabelStoreCounters();
void ResetLabelStoreCounters();

// Test dump: one line per open file ("<compiled path> <labels>"), a "*" in
// front of the current file, then "cursor <position> <end>".
std::string DumpLabelStore();

}  // namespace mero
