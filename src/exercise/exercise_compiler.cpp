// The exercise compiler: the first pass counts the label lines (and finds
// out whether the text is UTF-8, which is then read as such), the second
// writes the index and the text area at their places; written through a
// temporary file renamed over the target.
#include "exercise/exercise_compiler.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "exercise/compiled_file.h"
#include "exercise/dos_file_source.h"
#include "exercise/exercise_file.h"
#include "exercise/label_census.h"
#include "services/fatal.h"
#include "services/file_helpers.h"
#include "services/io_errors.h"
#include "exercise/label_store.h"
#include "exercise/text_encoding.h"
#include "services/locate_file.h"
#include "services/program_end.h"
#include "platform/atomic_rewrite.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/write_behind.h"

namespace mero {

namespace {

// Bytes gathered before a write; the compile holds two such buffers (the
// index and the text area) and one line, whatever the size of the text.
constexpr std::size_t kFlushSize = 1 << 20;

// The failure text: the error text of code (when there is one), then the
// compile context and what failed.
std::string FailureText(int code, const std::string& textPath, const std::string& what) {
  std::string text = IOErrorText(code);
  if (!text.empty()) text += ", ";
  return text + "while compiling " + textPath + ", " + what;
}

int OpenTextWithRetry(TDosFile& file, const std::string& path) {
  for (;;) {
    const int code = file.OpenRead(path);
    if (code == 0) return 0;
    const int outcome = AskRetry(code);
    if (outcome != kRetryCode) return outcome == 0 ? code : outcome;
  }
}

// What a pass learnt about the text's encoding: the encoding it found (when
// read as code page 437) and the fallbacks (when read as UTF-8).
struct TPassEncoding {
  TTextEncoding read = TTextEncoding::Cp437;
  bool known = false;  // no need to watch the bytes
  TTextEncoding found = TTextEncoding::Cp437;
  std::vector<TFallbackNote> fallbacks;
};

// The progress of a pass, passed on in steps of about a thousandth of the
// whole, so the display is not asked at every line. The bar still moves
// through every cell it has.
class TProgressSteps {
 public:
  TProgressSteps(TCompileProgress& progress, std::int64_t total)
      : progress_(progress), step_(std::max<std::int64_t>(1, total / 1024)) {}
  void Add(std::int64_t amount) {
    pending_ += amount;
    if (pending_ >= step_) Flush();
  }
  void Flush() {
    if (pending_ == 0) return;
    progress_.Advance(pending_);
    pending_ = 0;
  }

 private:
  TCompileProgress& progress_;
  std::int64_t step_;
  std::int64_t pending_ = 0;
};

// What the text file is while it is read: a text that is changed between
// the passes (an editor saving it) gives a different one.
struct TTextStamp {
  std::int64_t size = -1;
  std::int64_t modifiedSeconds = 0;
  long modifiedNanoseconds = 0;
  bool operator==(const TTextStamp&) const = default;
};

TTextStamp StampOf(const TDosFile& file) {
  struct stat st {};
  if (fstat(file.Descriptor(), &st) != 0) return {};
  return {st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// The one place where a line of the text, as read, becomes the line that is
// classified and stored: tabs to their stops, trailing spaces removed. Both
// passes go through it (the first for the label lines only). The result
// views line or the scratch.
class TStoredLines {
 public:
  std::string_view StoredForm(std::string_view line, bool mayHaveTab = true) {
    return NormalisedLine(line, scratch_, mayHaveTab);
  }

 private:
  std::string scratch_;
};

// The first pass, the text read in encoding.read: the label lines counted.
// Returns 0 or the failing code.
int CensusPass(const std::string& textPath, TProgressSteps& progress, std::string& what,
               TStoredLines& stored, TLabelCensus& census, TTextStamp& stamp,
               TPassEncoding& encoding) {
  TDosFile file;
  int code = OpenTextWithRetry(file, textPath);
  if (code != 0) {
    what = "Cannot open text file";
    return code;
  }
  stamp = StampOf(file);
  census = TLabelCensus{};
  TDosFileSource raw(file, [](int c) { return AskRetry(c); });
  TExerciseTextSource source(raw, encoding.read, !encoding.known);
  code = TakeLabelCensus(
      source, census, [&](std::string_view line) { return stored.StoredForm(line).size(); },
      [&](std::int64_t bytes) { progress.Add(bytes); });
  progress.Flush();
  encoding.found = source.Detected();
  encoding.fallbacks = source.Fallbacks();
  if (code != 0) what = "Cannot read text file";
  return code;
}

// The second pass, the text read in the encoding the first found: every
// line as read handed to onLine. Returns 0 or the failing code; what names
// the failure.
template <class OnLine>
int LinePass(const std::string& textPath, TProgressSteps& progress, std::string& what,
             TTextStamp& stamp, TTextEncoding encoding, OnLine onLine) {
  TDosFile file;
  int code = OpenTextWithRetry(file, textPath);
  if (code != 0) {
    what = "Cannot open text file";
    return code;
  }
  TDosFileSource raw(file, [](int c) { return AskRetry(c); });
  TExerciseTextSource source(raw, encoding, false);
  TExerciseTextReader reader(source);
  std::string_view line;
  bool tab = false;
  while (reader.ReadLine(line, tab)) {
    progress.Add(static_cast<std::int64_t>(line.size()) + 1);
    code = onLine(line, tab);
    if (code != 0) return code;
  }
  progress.Flush();
  stamp = StampOf(file);
  if (reader.Error() != 0) {
    what = "Cannot read text file";
    return reader.Error();
  }
  return 0;
}

// Closes the display on every way out of a compile.
struct ProgressCloser {
  TCompileProgress& progress;
  ~ProgressCloser() { progress.Close(); }
};

// Bytes gathered for one write, appended without a check of the capacity on
// every byte: room for kFlushSize bytes and one more entry or line.
class TWriteBuffer {
 public:
  static constexpr std::size_t kCapacity = kFlushSize + 2 * 256 + 16;

  TWriteBuffer() : bytes_(new char[kCapacity]) {}
  bool Full() const { return size_ >= kFlushSize; }
  std::string_view Bytes() const { return {bytes_.get(), size_}; }
  void Clear() { size_ = 0; }
  void Append(std::string_view s) {
    std::memcpy(bytes_.get() + size_, s.data(), s.size());
    size_ += s.size();
  }
  void AppendByte(std::size_t b) { bytes_[size_++] = static_cast<char>(b); }
  void AppendInt32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) AppendByte((u >> shift) & 0xFF);
  }
  // A name in capitals (a-z only).
  void AppendCapitals(std::string_view name) {
    char* out = bytes_.get() + size_;
    for (char c : name) *out++ = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    size_ += name.size();
  }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
};

// The temporary compiled file, written in two places at once: the index
// right after the header and the text area after the index.
class TCompiledWriter {
 public:
  int Begin(const std::string& compiledPath) {
    for (;;) {
      const int code = out_.Begin(compiledPath);
      if (code == 0) return 0;
      const int outcome = AskRetry(code);
      if (outcome != kRetryCode) return outcome == 0 ? code : outcome;
    }
  }
  // Where each part starts in the file.
  void Place(std::int64_t indexAt, std::int64_t textAt) {
    index_.at = indexAt;
    text_.at = textAt;
  }
  TWriteBuffer& Index() { return index_.bytes; }
  TWriteBuffer& Text() { return text_.bytes; }
  int MaybeFlush() {
    if (index_.bytes.Full()) {
      if (const int code = Flush(index_); code != 0) return code;
    }
    return text_.bytes.Full() ? Flush(text_) : 0;
  }
  int Commit() {
    if (const int code = Flush(index_); code != 0) return code;
    if (const int code = Flush(text_); code != 0) return code;
    writeBehind_.Finish();
    return out_.Commit();
  }

 private:
  struct Part {
    std::int64_t at = 0;
    TWriteBuffer bytes;
  };
  int Flush(Part& part) {
    const std::string_view bytes = part.bytes.Bytes();
    if (bytes.empty()) return 0;
    const int code = out_.WriteAt(part.at, bytes);
    // The disk gets the written bytes while the compile goes on.
    if (code == 0) writeBehind_.Written(out_.Descriptor(), part.at, static_cast<std::int64_t>(bytes.size()));
    part.at += static_cast<std::int64_t>(bytes.size());
    part.bytes.Clear();
    return code;
  }

  TAtomicRewrite out_;  // aborts (erases the temporary) unless committed
  TWriteBehind writeBehind_;  // ends before out_ closes the file
  Part index_;
  Part text_;
};

// The compile itself; warnings receives what the author should hear about.
std::string CompileText(const std::string& textPath, const std::string& compiledPath,
                        TCompileProgress& progress, std::vector<std::string>& warnings) {
  const std::int64_t total = 2 * static_cast<std::int64_t>(FileSizeOf(textPath)) + 1;
  progress.Create("Compiling " + textPath, total);
  ProgressCloser closer{progress};
  progress.Advance(0);
  TProgressSteps steps(progress, total);

  // First pass: the label lines, so that the second pass can write every
  // index entry at its place while it writes the text area after the index.
  // It reads the text as code page 437 and finds out whether it is UTF-8; a
  // UTF-8 text is then read again as such.
  TStoredLines stored;
  TLabelCensus census;
  TTextStamp before;
  std::string what;
  TPassEncoding encoding;
  int code = CensusPass(textPath, steps, what, stored, census, before, encoding);
  if (code == 0 && encoding.found == TTextEncoding::Utf8) {
    encoding.read = TTextEncoding::Utf8;
    code = CensusPass(textPath, steps, what, stored, census, before, encoding);
    // named as the file is spelt on disk, as the check names it
    if (!encoding.fallbacks.empty()) warnings = FallbackWarnings(PosixPathOf(textPath), encoding.fallbacks);
  }
  encoding.known = true;
  if (code != 0) return FailureText(code, textPath, what);
  const std::int64_t indexSize = static_cast<std::int64_t>(kCompiledHeaderSize) + 4 + census.nameBytes +
                                 (census.entries + 1) * static_cast<std::int64_t>(kEntryOverhead);
  const std::string tooLarge = "the text is too large for an MTX file";
  if (indexSize > std::numeric_limits<std::int32_t>::max()) return FailureText(0, textPath, tooLarge);

  // A read-only compiled file is made writable before it is replaced.
  if (IsReadOnly(compiledPath)) SetReadOnly(compiledPath, false);
  TCompiledWriter out;
  code = out.Begin(compiledPath);
  if (code != 0) return FailureText(code, textPath, "Cannot create " + compiledPath);
  const std::string writeFailed = "Cannot write MTX file";
  const std::string changed = "the text file changed during the compile";
  out.Place(0, indexSize);
  out.Index().Append(CompiledHeader(static_cast<std::int32_t>(census.entries + 1)));

  // Second pass: entries and stored lines. A text that no longer has the
  // label lines of the first pass stops the compile before anything is
  // written outside its part.
  const std::int64_t entriesEnd = indexSize - static_cast<std::int64_t>(kEntryOverhead);
  std::int64_t indexWritten = static_cast<std::int64_t>(kCompiledHeaderSize) + 4;
  std::int64_t textWritten = 0;
  std::int64_t entries = 0;
  TTextStamp after;
  code = LinePass(textPath, steps, what, after, encoding.read, [&](std::string_view asRead, bool tab) {
    const std::string_view line = stored.StoredForm(asRead, tab);
    switch (ClassifyLine(line)) {
      case LineClass::Label: {
        const std::string_view name = line.substr(1);
        indexWritten += static_cast<std::int64_t>(name.size()) + kEntryOverhead;
        if (++entries > census.entries || indexWritten > entriesEnd) {
          what = changed;
          return -1;
        }
        TWriteBuffer& index = out.Index();
        index.AppendByte(name.size());
        index.AppendCapitals(name);
        index.AppendInt32(static_cast<std::int32_t>(indexSize + textWritten));
        break;
      }
      case LineClass::Comment:
        return 0;
      case LineClass::Text:
        textWritten += static_cast<std::int64_t>(line.size()) + 1;
        if (indexSize + textWritten > std::numeric_limits<std::int32_t>::max()) {
          what = tooLarge;
          return -1;
        }
        out.Text().AppendByte(line.size());
        out.Text().Append(line);
        break;
    }
    const int c = out.MaybeFlush();
    if (c != 0) what = writeFailed;
    return c;
  });
  if (code == -1) return FailureText(0, textPath, what);
  if (code != 0) return FailureText(code, textPath, what);
  if (entries != census.entries || indexWritten != entriesEnd || !(after == before)) {
    return FailureText(0, textPath, changed);
  }
  out.Index().AppendByte(0);
  out.Index().AppendInt32(static_cast<std::int32_t>(indexSize + textWritten));
  code = out.Commit();
  if (code != 0) return FailureText(code, textPath, writeFailed);
  progress.Advance(total);
  return {};
}

}  // namespace

std::string CompileExerciseFile(const std::string& textPath, const std::string& compiledPath,
                                TCompileProgress& progress) {
  std::vector<std::string> warnings;
  const std::string failure = CompileText(textPath, compiledPath, progress, warnings);
  if (failure.empty() && !warnings.empty()) progress.Warn(warnings);
  return failure;
}

void CompileExercise(const std::string& textPath, TExerciseFile& file) {
  file.Index().Clear();
  std::unique_ptr<TCompileProgress> progress = MakeCompileProgress();
  const std::string failure = CompileExerciseFile(textPath, file.CompiledPath(), *progress);
  if (!failure.empty()) FatalError(failure);
}

CompileOutcome CompileExerciseNow(const std::string& name) {
  CompileOutcome outcome;
  std::string textName;
  std::string compiledName;
  MakeExerciseNames(name, textName, compiledName);
  if (textName == compiledName) {
    outcome.message = "'" + name + "' is a compiled file; name the exercise text file";
    return outcome;
  }
  std::string directory;
  if (!LocateFile(textName, directory)) {
    const std::string why = WhyNotOpenable({textName});
    outcome.message = why.empty() ? "Could not find '" + textName + "'" : "Could not open '" + textName + "': " + why;
    return outcome;
  }
  const std::string textPath = JoinPath(directory, textName);
  outcome.compiledPath = JoinPath(directory, compiledName);
  try {
    std::unique_ptr<TCompileProgress> progress = MakeCompileProgress();
    outcome.message = CompileExerciseFile(textPath, outcome.compiledPath, *progress);
  } catch (const ProgramEnd& end) {
    outcome.message = end.message;
  }
  outcome.ok = outcome.message.empty();
  return outcome;
}

}  // namespace mero
