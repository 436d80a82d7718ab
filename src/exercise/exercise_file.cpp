// TExerciseFile: the when-to-compile rule and the loading of the index, from
// one open of the compiled file (its time stamp and its index) and one look
// at the text file's time stamp.
#include "exercise/exercise_file.h"

#include <cstdint>

#include "exercise/compiled_file.h"
#include "exercise/exercise_compiler.h"
#include "platform/file_info.h"
#include "services/fatal.h"
#include "services/file_helpers.h"
#include "services/io_errors.h"

namespace mero {

namespace {

// The DOS time stamp has a 2-second grain: a text saved in the same two
// seconds as its compiled file counts as newer when its own time says so, so
// an edit made right after a compile is never run from the stale file.
bool SavedAfter(const TFileStamp& text, const TFileStamp& compiled) {
  if (text.seconds != compiled.seconds) return text.seconds > compiled.seconds;
  return text.nanoseconds > compiled.nanoseconds;
}

// Opens the compiled file for reading as FileExists would (a busy file is
// waited for under the counted retry rules); its stamp, or none.
TFileStamp OpenCompiled(TDosFile& file, const std::string& path) {
  int elapsed = 0;
  int result;
  do {
    result = AskRetryCounted(file.OpenRead(path), elapsed);
  } while (result == kRetryCode);
  if (result != 0) return {};
  return OpenedStamp(file);
}

// "site/LES.MTX" gives "site/LES.TXT": the text of a compiled file.
std::string TextBeside(const std::string& compiledPath) {
  std::string base;
  std::string extension;
  SplitExtension(compiledPath, base, extension);
  return compiledPath.substr(0, base.size()) + ".TXT";
}

}  // namespace

TExerciseFile::TExerciseFile(const std::string& textPath, const std::string& compiledPath, bool mayCompile,
                             TDosFile opened)
    : compiledPath_(compiledPath), open_(std::move(opened)) {
  auto compile = [&](const std::string& from) {
    if (!mayCompile) {
      FatalError(from + " is not compiled: a file an exercise names outside the lesson's and the "
                 "site's directories is never compiled where it lies. Compile it first with "
                 "mero --compile " + from);
    }
    CompileExercise(from, *this);
  };
  const bool sameFile = textPath == compiledPath_;
  const TFileStamp compiledStamp = open_.IsOpen() ? OpenedStamp(open_) : OpenCompiled(open_, compiledPath_);
  TFileStamp textStamp = sameFile ? compiledStamp : PathStamp(textPath);
  // A text that cannot be opened has no time (the compiled file is used as it
  // is); that matters only when the text looks newer.
  const bool textNewer = textStamp.dosTime > compiledStamp.dosTime ||
                         (textStamp.dosTime == compiledStamp.dosTime && SavedAfter(textStamp, compiledStamp));
  if (textStamp.exists && textNewer && !sameFile && !FileExists(textPath)) textStamp = {};
  const std::int32_t textTime = textStamp.dosTime;
  const std::int32_t compiledTime = compiledStamp.dosTime;
  const bool upToDate =
      compiledTime > textTime ||
      (compiledTime == textTime && (sameFile || !textStamp.exists || !SavedAfter(textStamp, compiledStamp)));
  if (upToDate && compiledTime != 0) {
    LoadLabelIndex(open_, compiledStamp.size, compiledPath_, index_);
    if (!index_.Empty()) return;
    open_.Close();
    // Another header, no entries, or an index that does not fit the file:
    // rebuilt from the text when there is one (the .TXT beside a compiled
    // file named itself).
    const std::string rebuildFrom = sameFile ? TextBeside(compiledPath_) : textPath;
    if (FileTimeOf(rebuildFrom) == 0) {
      FatalError(compiledPath_ + " is not a usable compiled exercise file and " + rebuildFrom +
                 " could not be opened to rebuild it");
    }
    compile(rebuildFrom);
    LoadLabelIndex(compiledPath_, index_);
    return;
  }
  open_.Close();
  if (textTime == 0) FatalError("Could not open " + textPath);
  compile(textPath);
  LoadLabelIndex(compiledPath_, index_);
}

}  // namespace mero
