// The exercise compiler: first pass builds the index, second pass copies the
// stored lines; written through a temporary file renamed over the target.
#include "exercise/exercise_compiler.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "exercise/compiled_file.h"
#include "exercise/dos_file_source.h"
#include "exercise/exercise_file.h"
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

namespace mero {

namespace {

constexpr std::size_t kFlushSize = 60000;

struct PendingEntry {
  std::string name;
  std::int64_t textOffset;
};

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

// One pass over the text, read in encoding.read: every line normalised and
// handed to onLine together with its length as read. Returns 0 or the
// failing code; what names the failure.
template <class OnLine>
int RunPass(const std::string& textPath, TCompileProgress& progress, std::string& what,
            TPassEncoding& encoding, OnLine onLine) {
  TDosFile file;
  int code = OpenTextWithRetry(file, textPath);
  if (code != 0) {
    what = "Cannot open text file";
    return code;
  }
  TDosFileSource raw(file, [](int c) { return AskRetry(c); });
  TExerciseTextSource source(raw, encoding.read, !encoding.known);
  TExerciseTextReader reader(source);
  std::string line;
  while (reader.ReadLine(line)) {
    progress.Advance(static_cast<std::int64_t>(line.size()) + 1);
    NormaliseLine(line);
    code = onLine(line);
    if (code != 0) return code;
  }
  file.Close();
  encoding.found = source.Detected();
  encoding.fallbacks = source.Fallbacks();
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

// Buffered writes into the temporary compiled file.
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
  std::string& Buffer() { return buffer_; }
  int MaybeFlush() { return buffer_.size() >= kFlushSize ? Flush() : 0; }
  int Flush() {
    if (buffer_.empty()) return 0;
    const int code = out_.Write(buffer_);
    buffer_.clear();
    return code;
  }
  int Commit() {
    const int code = Flush();
    if (code != 0) return code;
    return out_.Commit();
  }

 private:
  TAtomicRewrite out_;  // aborts (erases the temporary) unless committed
  std::string buffer_;
};

// The compile itself; warnings receives what the author should hear about.
std::string CompileText(const std::string& textPath, const std::string& compiledPath,
                        TCompileProgress& progress, std::vector<std::string>& warnings) {
  const std::int64_t total = 2 * static_cast<std::int64_t>(FileSizeOf(textPath)) + 1;
  progress.Create("Compiling " + textPath, total);
  ProgressCloser closer{progress};
  progress.Advance(0);

  // First pass: the index, with offsets relative to the text area. It reads
  // the text as code page 437 and finds out whether it is UTF-8; a UTF-8
  // text is then read again as such.
  std::vector<PendingEntry> entries;
  std::int64_t textOffset = 0;
  std::int64_t indexSize = 0;
  std::string what;
  TPassEncoding encoding;
  const auto indexLine = [&](const std::string& line) {
    switch (ClassifyLine(line)) {
      case LineClass::Label: {
        std::string name = LabelNameOf(line);
        indexSize += static_cast<std::int64_t>(name.size()) + kEntryOverhead;
        entries.push_back({std::move(name), textOffset});
        break;
      }
      case LineClass::Comment:
        break;
      case LineClass::Text:
        textOffset += static_cast<std::int64_t>(line.size()) + 1;
        break;
    }
    return 0;
  };
  int code = RunPass(textPath, progress, what, encoding, indexLine);
  if (code == 0 && encoding.found == TTextEncoding::Utf8) {
    entries.clear();
    textOffset = indexSize = 0;
    encoding.read = TTextEncoding::Utf8;
    code = RunPass(textPath, progress, what, encoding, indexLine);
    warnings = FallbackWarnings(textPath, encoding.fallbacks);
  }
  encoding.known = true;
  if (code != 0) return FailureText(code, textPath, what);
  entries.push_back({std::string(), textOffset});
  indexSize += kEntryOverhead + kCompiledHeaderSize + 4;
  if (indexSize + textOffset > std::numeric_limits<std::int32_t>::max()) {
    return FailureText(0, textPath, "the text is too large for an MTX file");
  }

  // A read-only compiled file is made writable before it is replaced.
  if (IsReadOnly(compiledPath)) SetReadOnly(compiledPath, false);
  TCompiledWriter out;
  code = out.Begin(compiledPath);
  if (code != 0) return FailureText(code, textPath, "Cannot create " + compiledPath);
  const std::string writeFailed = "Cannot write MTX file";
  out.Buffer() = CompiledHeader(static_cast<std::int32_t>(entries.size()));
  for (const PendingEntry& e : entries) {
    AppendIndexEntry(out.Buffer(), e.name, static_cast<std::int32_t>(e.textOffset + indexSize));
    code = out.MaybeFlush();
    if (code != 0) return FailureText(code, textPath, writeFailed);
  }
  entries.clear();
  entries.shrink_to_fit();

  // Second pass: the stored lines, by the same normalisation.
  std::int64_t written = 0;
  code = RunPass(textPath, progress, what, encoding, [&](const std::string& line) {
    if (ClassifyLine(line) != LineClass::Text) return 0;
    AppendStoredLine(out.Buffer(), line);
    written += static_cast<std::int64_t>(line.size()) + 1;
    const int c = out.MaybeFlush();
    if (c != 0) what = writeFailed;
    return c;
  });
  if (code != 0) return FailureText(code, textPath, what);
  if (written != textOffset) {
    return FailureText(0, textPath, "the text file changed during the compile");
  }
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
    outcome.message = "Could not find '" + textName + "'";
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
