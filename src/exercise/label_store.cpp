// The label store: open exercise files in search order, label lookup through
// their hash indexes, and line reading through the one open file handle with
// the one-label cache of GetLabelLine.
#include "exercise/label_store.h"

#include <algorithm>
#include <array>
#include <memory>

#include "exercise/exercise_file.h"
#include "exercise/exercise_text.h"
#include "exercise/name_hash.h"
#include "services/fatal.h"
#include "services/file_helpers.h"
#include "services/io_errors.h"
#include "services/locate_file.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/dos_result.h"

namespace mero {

TLabelLookupName::TLabelLookupName(std::string_view label) {
  if (!label.empty() && label[0] == ':') label.remove_prefix(1);
  std::size_t lower = 0;
  while (lower < label.size() && !(label[lower] >= 'a' && label[lower] <= 'z')) ++lower;
  if (lower == label.size()) {
    name_ = label;  // in capitals already
    return;
  }
  char* out = buffer_;
  if (label.size() > sizeof buffer_) {
    spill_.resize(label.size());
    out = spill_.data();
  }
  for (std::size_t i = 0; i < label.size(); ++i) {
    const char c = label[i];
    out[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  name_ = std::string_view(out, label.size());
}

namespace {

// Stored lines are read from the handle a block at a time, from a little
// before the line wanted: labels near each other (a question, its tags, the
// next question and the sub-question of the one before) mostly come from
// one read.
constexpr std::size_t kReadBlock = 16384;
constexpr std::int32_t kReadBehind = 2048;

struct Store {
  std::vector<std::unique_ptr<TExerciseFile>> files;  // search order
  TExerciseFile* current = nullptr;                   // file of the open handle
  TDosFile handle;
  std::string block;              // bytes of the current file read ahead
  std::int64_t blockAt = 0;       // where they start in it
  TLabelCursor cursor;
  std::string currentLabel;  // as the caller spelled it in the last StartLabel
  int nextLine = 0;
  std::size_t listFile = 0;
  std::size_t listEntry = 0;
  LabelStoreCounters counters;
  // Recent lookups and what they found, in places chosen by the name (a
  // name is often looked up again soon: whether it exists, then its lines;
  // a next label, then the label itself); forgotten whenever the list of
  // open files changes.
  struct Lookup {
    std::string name;
    TLabelRef ref;
    std::uint32_t place = 0;  // of the entry in its file's index
    bool found = false;
    std::uint64_t generation = 0;
  };
  std::array<Lookup, 64> lookups;
  // The last prefix queries (a question's '.' tags and its '-' tags) and
  // what they found; a lookup of a name that begins with such a prefix is
  // answered from it.
  struct PrefixQuery {
    std::string prefix;
    std::vector<TLabelRef> refs;
    std::vector<std::uint32_t> places;  // by ref, in its file's index
    std::uint64_t generation = 0;
  };
  std::array<PrefixQuery, 2> prefixQueries;
  std::size_t nextPrefixQuery = 0;
  std::uint64_t generation = 1;  // of the list of open files
};

// A prefix query answers lookups of the names it found while it is short.
constexpr std::size_t kPrefixAnswers = 64;

// Inlined: the store is asked for at every step of every lookup and read.
[[gnu::always_inline]] inline Store& S() {
  static Store store;
  return store;
}

bool IsOpenFile(const TExerciseFile* file) {
  for (const auto& f : S().files) {
    if (f.get() == file) return true;
  }
  return false;
}

// Forgets the read position and the cache: reads give nothing until the next
// StartLabel or RestoreCursor.
void DropCursor() {
  Store& s = S();
  s.cursor.end = s.cursor.position;
  s.currentLabel.clear();
}

void CloseHandle() {
  Store& s = S();
  s.block.clear();
  if (s.current == nullptr) return;
  const std::string path = s.current->CompiledPath();
  const int code = s.handle.Close();
  ++s.counters.closes;
  s.current = nullptr;
  if (code != 0) FatalIOError(code, "Could not close " + path);
}

void SelectFile(TExerciseFile* file) {
  Store& s = S();
  if (s.current != nullptr && s.current != file) CloseHandle();
  if (file != nullptr && file != s.current) {
    // A file just opened still has the handle its index was read through.
    s.handle = file->TakeOpenFile();
    const std::string& path = file->CompiledPath();
    while (!s.handle.IsOpen() && CheckIOReading(s.handle.OpenRead(path), path) == kRetryCode) {
    }
    s.block.clear();
    ++s.counters.opens;
    s.current = file;
  }
  s.current = file;
  s.cursor.file = file;
}

// Selecting a file for another reason than reading from it (open, close):
// a position that belongs to another file is not kept.
void SelectForListChange(TExerciseFile* file) {
  if (S().cursor.file != file) DropCursor();
  SelectFile(file);
}

void SeekHandle(std::int32_t) { ++S().counters.seeks; }

// Makes the n bytes at position (inside the current label's text) lie in
// the read-ahead block and gives where they start in it.
const char* BytesAt(std::int32_t position, std::size_t n) {
  Store& s = S();
  const std::int64_t from = position - s.blockAt;
  if (from >= 0 && static_cast<std::size_t>(from) + n <= s.block.size()) return s.block.data() + from;
  const std::int32_t start = std::max<std::int32_t>(0, position - kReadBehind);
  const std::size_t before = static_cast<std::size_t>(position - start);
  const std::size_t want = std::max(before + n, kReadBlock);
  s.block.resize(want);
  for (;;) {
    std::size_t got = 0;
    ++s.counters.blocks;
    const int code = s.handle.ReadAt(start, s.block.data(), want, got);
    // A file that ends first reads as a failed read, as reading it in pieces
    // would (the block itself may end early where the file ends).
    const int result =
        CheckIOReading(code != 0 ? code : got < before + n ? kDosReadError : 0, s.current->CompiledPath());
    if (result == kRetryCode) continue;
    s.block.resize(got);
    s.blockAt = start;
    return s.block.data() + before;
  }
}

// Whether an open file's compiled path names the compiled file requested: it
// ends with it, at the start of a path component, either slash separating.
// (A bare substring would take LESSON.MTX for a request of ON.MTX.)
bool NamesOpenFile(const std::string& openPath, const std::string& requested) {
  if (requested.empty() || requested.size() > openPath.size()) return false;
  const std::size_t start = openPath.size() - requested.size();
  // Names are DOS names: letters compare case-blind, either slash separates.
  auto same = [](char a, char b) {
    if (a == '\\') a = '/';
    if (b == '\\') b = '/';
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    return a == b;
  };
  for (std::size_t i = 0; i < requested.size(); ++i) {
    if (!same(openPath[start + i], requested[i])) return false;
  }
  if (start == 0) return true;
  const char before = openPath[start - 1];
  return before == '/' || before == '\\' || before == ':';
}

TExerciseFile* FindOpenFile(const std::string& compiledName) {
  for (const auto& f : S().files) {
    if (NamesOpenFile(f->CompiledPath(), compiledName)) return f.get();
  }
  return nullptr;
}

// An index read in place from its file that lost a page since (the file cut
// short behind the program's back, or a disk that failed to read it again)
// ends the run as a failed read of the file does.
void CheckIntact(const TExerciseFile& file) {
  if (file.Index().Damaged()) FatalIOError(kDosReadError, "while reading " + file.CompiledPath());
}

// The file and entry of the first label named label, in search order, and
// the entry's place in that file's index.
bool FindEntry(std::string_view label, TLabelRef& ref, std::uint32_t& place) {
  const TLabelLookupName lookup(label);
  const std::string_view name = lookup.Name();
  if (name.empty()) return false;
  Store& s = S();
  const std::uint32_t hash = NameHash(name);
  Store::Lookup& memo = s.lookups[hash % s.lookups.size()];
  if (memo.generation == s.generation && memo.name == name) {
    ref = memo.ref;
    place = memo.place;
    return memo.found;
  }
  memo.name.assign(name);
  memo.generation = s.generation;
  memo.found = false;
  memo.ref = TLabelRef{};
  memo.place = 0;
  for (const Store::PrefixQuery& query : s.prefixQueries) {
    if (query.generation != s.generation || query.prefix.empty() || !name.starts_with(query.prefix) ||
        query.refs.size() > kPrefixAnswers) {
      continue;
    }
    // Every label of the name is among those found, in search order.
    for (std::size_t k = 0; k < query.refs.size(); ++k) {
      const TExerciseFile& file = *s.files[query.refs[k].file];
      const bool same = file.Index().NameOf(query.places[k]) == name;
      CheckIntact(file);
      if (!same) continue;
      memo.ref = query.refs[k];
      memo.place = query.places[k];
      memo.found = true;
      break;
    }
    ref = memo.ref;
    place = memo.place;
    return memo.found;
  }
  ++s.counters.finds;
  const auto& files = s.files;
  for (std::size_t f = 0; f < files.size(); ++f) {
    const TLabelIndex& index = files[f]->Index();
    const long at = index.Locate(name);
    const std::size_t entry = at < 0 ? 0 : index.EntryOf(static_cast<std::uint32_t>(at));
    CheckIntact(*files[f]);
    if (at < 0) continue;
    memo.ref = TLabelRef{static_cast<std::uint32_t>(f), static_cast<std::uint32_t>(entry)};
    memo.place = static_cast<std::uint32_t>(at);
    memo.found = true;
    ref = memo.ref;
    place = memo.place;
    return true;
  }
  return false;
}

bool Search(std::string_view label, TLabelCursor& target) {
  TLabelRef ref;
  std::uint32_t place = 0;
  if (!FindEntry(label, ref, place)) return false;
  TExerciseFile* file = S().files[ref.file].get();
  file->Index().TextOf(place, target.position, target.end);
  CheckIntact(*file);
  target.file = file;
  return true;
}

// found is the compiled file when looking for the exercise opened it (its
// DOS name in foundPath), closed otherwise.
void OpenPath(const std::string& path, bool mayCompile, TDosFile found, const std::string& foundPath) {
  Store& s = S();
  std::string textPath;
  std::string compiledPath;
  MakeExerciseNames(path, textPath, compiledPath);
  TExerciseFile* file = FindOpenFile(compiledPath);
  if (file == nullptr) {
    if (foundPath != compiledPath) found.Close();
    auto created = std::make_unique<TExerciseFile>(textPath, compiledPath, mayCompile, std::move(found));
    file = created.get();
    s.files.push_back(std::move(created));
    ++s.generation;
  }
  SelectForListChange(file);
}

}  // namespace

void InitLabelStore() {
  Store& s = S();
  if (s.handle.IsOpen()) s.handle.Close();
  s.files.clear();
  ++s.generation;
  s.current = nullptr;
  s.cursor = TLabelCursor{};
  s.currentLabel.clear();
  s.nextLine = 0;
  s.listFile = 0;
  s.listEntry = 0;
  s.counters = LabelStoreCounters{};
}

void DoneLabelStore() {
  Store& s = S();
  s.cursor = TLabelCursor{};
  s.currentLabel.clear();
  SelectFile(nullptr);
  s.files.clear();
  ++s.generation;
  s.nextLine = 0;
}

bool FindAndOpenExerciseFile(const std::string& name, bool mayCompile) {
  std::string textName;
  std::string compiledName;
  MakeExerciseNames(name, textName, compiledName);
  std::string directory;
  // The compiled file found is kept open for the exercise file to read.
  TDosFile found;
  std::string foundPath;
  auto exists = [&](const std::string& path) {
    const bool compiled = path.size() >= compiledName.size() &&
                          path.compare(path.size() - compiledName.size(), compiledName.size(), compiledName) == 0;
    // An exercise open already is there: the store holds it open.
    if (compiled && FindOpenFile(path) != nullptr) return true;
    TTextFile file;
    if (OpenTextRead(file, path) != 0) return false;
    if (compiled) {
      found = std::move(file.File());
      foundPath = path;
    }
    return true;
  };
  if (!LocateAnyOf({compiledName, textName}, directory, exists)) return false;
  OpenPath(JoinPath(directory, textName), mayCompile, std::move(found), foundPath);
  return true;
}

void OpenExerciseFileOrFail(const std::string& name, bool mayCompile) {
  if (FindAndOpenExerciseFile(name, mayCompile)) return;
  std::string textName, compiledName;
  MakeExerciseNames(name, textName, compiledName);
  const std::string why = WhyNotOpenable({compiledName, textName});
  FatalError(why.empty() ? "Could not find '" + name + "'" : "Could not open '" + name + "': " + why);
}

void CloseExerciseFile(const std::string& name) {
  Store& s = S();
  std::string textName;
  std::string compiledName;
  MakeExerciseNames(name, textName, compiledName);
  TExerciseFile* const named = FindOpenFile(compiledName);
  auto it = std::find_if(s.files.begin(), s.files.end(),
                         [&](const auto& f) { return f.get() == named; });
  if (it == s.files.end()) return;
  TExerciseFile* file = it->get();
  if (s.current == file) CloseHandle();
  if (s.cursor.file == file) {
    DropCursor();
    s.cursor.file = nullptr;
  }
  s.files.erase(it);
  ++s.generation;
  if (!s.files.empty()) SelectForListChange(s.files.front().get());
}

bool LabelExists(const std::string& label) {
  TLabelCursor scratch;
  return Search(label, scratch);
}

bool FindLabelText(const std::string& label, TLabelCursor& text) { return Search(label, text); }

bool StartLabel(const std::string& label, std::string& line) {
  TLabelCursor found;
  if (!Search(label, found)) found.file = nullptr;
  return StartLabelAt(label, found, line);
}

bool StartLabelAt(const std::string& label, const TLabelCursor& found, std::string& line) {
  Store& s = S();
  s.nextLine = 1;
  line.clear();
  if (found.file == nullptr) {
    DropCursor();
    return false;
  }
  s.currentLabel = label;
  SelectFile(found.file);
  s.cursor = found;
  SeekHandle(s.cursor.position);
  return ReadNextLine(line);
}

bool ReadNextLine(std::string& line) {
  Store& s = S();
  line.clear();
  TLabelCursor& c = s.cursor;
  if (c.position >= c.end || c.file == nullptr || c.file != s.current) return false;
  const std::size_t n = static_cast<unsigned char>(*BytesAt(c.position, 1));
  // The compiler ends every label's text with the end of a line: a line that
  // runs past it is a damaged file, whose lines from here on would be the
  // length bytes of other lines shown as text.
  if (n > static_cast<std::size_t>(c.end - c.position - 1)) {
    FatalError(c.file->CompiledPath() + " is damaged: a line runs past the end of its label. "
               "Compile the exercise text again.");
  }
  if (n > 0) line.assign(BytesAt(c.position, 1 + n) + 1, n);
  c.position += static_cast<std::int32_t>(n) + 1;
  ++s.counters.reads;
  ++s.nextLine;
  return true;
}

std::string GetLabelLine(const std::string& label, int n) {
  Store& s = S();
  std::string line;
  if (!s.currentLabel.empty() && n == s.nextLine && label == s.currentLabel) {
    ReadNextLine(line);
    return line;
  }
  bool ok = StartLabel(label, line);
  while (ok && s.nextLine - 1 != n) ok = ReadNextLine(line);
  return ok ? line : std::string();
}

int CountLabelLines(const std::string& label) {
  std::string line;
  if (!StartLabel(label, line)) return 0;
  int count = 1;
  while (ReadNextLine(line)) ++count;
  return count;
}

bool LabelLinesOfFile(const std::string& fileName, const std::string& label,
                      std::vector<std::string>& lines) {
  lines.clear();
  std::string textName;
  std::string compiledName;
  MakeExerciseNames(fileName, textName, compiledName);
  TExerciseFile* const file = FindOpenFile(compiledName);
  std::string name = UpperCaseAscii(label);
  if (!name.empty() && name[0] == ':') name.erase(0, 1);
  if (file == nullptr || name.empty()) return false;
  TLabelCursor text{0, 0, file};
  const bool found = file->Index().FindText(name, text.position, text.end);
  CheckIntact(*file);
  if (!found) return false;
  Store& s = S();
  const TLabelCursor saved = s.cursor;
  const int savedNext = s.nextLine;
  SelectFile(file);
  s.cursor = text;
  SeekHandle(s.cursor.position);
  for (std::string line; ReadNextLine(line);) lines.push_back(line);
  RestoreCursor(saved);
  s.nextLine = savedNext;
  return true;
}

TLabelCursor SaveCursor() { return S().cursor; }

void RestoreCursor(const TLabelCursor& cursor) {
  Store& s = S();
  TLabelCursor restored = cursor;
  if (restored.file != nullptr && !IsOpenFile(restored.file)) {
    // The file was closed since: nothing is left to read.
    restored = TLabelCursor{};
  }
  const bool same = restored.position == s.cursor.position && restored.end == s.cursor.end &&
                    restored.file == s.cursor.file;
  SelectFile(restored.file);
  if (restored.file != nullptr) SeekHandle(restored.position);
  s.cursor = restored;
  // The cache describes the cursor it was built on; another one invalidates it.
  if (!same) s.currentLabel.clear();
}

std::string NextLabelName() {
  Store& s = S();
  while (s.listFile < s.files.size()) {
    const TLabelIndex& index = s.files[s.listFile]->Index();
    // The last entry is the end entry, never a label.
    while (s.listEntry + 1 < index.Size()) {
      const TLabelEntry e = index[s.listEntry++];
      CheckIntact(*s.files[s.listFile]);
      if (!e.name.empty()) return ":" + std::string(e.name);
    }
    ++s.listFile;
    s.listEntry = 0;
  }
  return {};
}

std::string FirstLabelName() {
  S().listFile = 0;
  S().listEntry = 0;
  return NextLabelName();
}

bool FindLabelRef(std::string_view label, TLabelRef& ref) {
  std::uint32_t place = 0;
  return FindEntry(label, ref, place);
}

std::size_t OpenFileCount() { return S().files.size(); }

void PrepareLabelLookups() {
  for (const auto& f : S().files) {
    f->Index().PrepareLookups();
    CheckIntact(*f);
  }
}

std::size_t LabelEntryCount(std::size_t file) {
  const TLabelIndex& index = S().files[file]->Index();
  return index.Empty() ? 0 : index.Size() - 1;
}

std::string_view LabelEntryName(const TLabelRef& ref) { return S().files[ref.file]->Index()[ref.entry].name; }

namespace {

// The labels whose names begin with prefix (given without its colon), in
// search order: the last queries are kept.
const std::vector<TLabelRef>& PrefixRefs(std::string_view prefix) {
  Store& s = S();
  for (const Store::PrefixQuery& query : s.prefixQueries) {
    if (query.generation == s.generation && query.prefix == prefix) return query.refs;
  }
  Store::PrefixQuery& query = s.prefixQueries[s.nextPrefixQuery];
  s.nextPrefixQuery = (s.nextPrefixQuery + 1) % s.prefixQueries.size();
  query.prefix.assign(prefix);
  query.generation = s.generation;
  query.refs.clear();
  query.places.clear();
  std::vector<std::size_t> found;
  for (std::size_t f = 0; f < s.files.size(); ++f) {
    found.clear();
    s.files[f]->Index().FindPrefix(prefix, found, &query.places);
    CheckIntact(*s.files[f]);
    for (std::size_t i : found) {
      query.refs.push_back(TLabelRef{static_cast<std::uint32_t>(f), static_cast<std::uint32_t>(i)});
    }
  }
  return query.refs;
}

std::string_view WithoutColon(std::string_view prefix) {
  if (!prefix.empty() && prefix.front() == ':') prefix.remove_prefix(1);
  return prefix;
}

}  // namespace

void LabelRefsWithPrefix(std::string_view prefix, std::vector<TLabelRef>& refs) {
  refs = PrefixRefs(WithoutColon(prefix));
}

std::vector<std::string> LabelNamesWithPrefix(const std::string& prefix) {
  const std::vector<TLabelRef>& refs = PrefixRefs(WithoutColon(prefix));
  std::vector<std::string> names;
  names.reserve(refs.size());
  for (const TLabelRef& ref : refs) {
    const std::string_view name = LabelEntryName(ref);
    std::string& out = names.emplace_back();
    out.reserve(name.size() + 1);
    out.append(1, ':').append(name);
  }
  return names;
}

void MakeExerciseNames(const std::string& name, std::string& textName, std::string& compiledName) {
  std::string base;
  std::string extension;
  SplitExtension(name, base, extension);  // in capitals, with the name's length
  textName = extension.empty() ? name + ".TXT" : name;
  if (extension == ".MTX") {
    compiledName = name;
    return;
  }
  // The directory as written; a new compiled file is named in capitals.
  const std::size_t slash = base.find_last_of("\\/:");
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  compiledName = name.substr(0, start) + base.substr(start) + ".MTX";
}

std::vector<std::string> OpenExercisePaths() {
  std::vector<std::string> paths;
  for (const auto& f : S().files) paths.push_back(f->CompiledPath());
  return paths;
}

LabelStoreCounters GetLabelStoreCounters() { return S().counters; }

void ResetLabelStoreCounters() { S().counters = LabelStoreCounters{}; }

std::string DumpLabelStore() {
  Store& s = S();
  std::string out;
  for (const auto& f : s.files) {
    const std::size_t labels = f->Index().Size() > 0 ? f->Index().Size() - 1 : 0;
    out += (f.get() == s.current ? "* " : "  ") + f->CompiledPath() + " " +
           std::to_string(labels) + "\n";
  }
  out += "cursor " + std::to_string(s.cursor.position) + " " + std::to_string(s.cursor.end) + "\n";
  return out;
}

}  // namespace mero
