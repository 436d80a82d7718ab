// Reading an exercise text for its line numbers, line by line as the
// compiler reads it (code page 437, or UTF-8 when the text is in UTF-8).
#include "check/source_map.h"

#include "exercise/dos_file_source.h"
#include "exercise/exercise_text.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "services/io_errors.h"

namespace mero {

namespace {

// One reading of the text in encoding; false when it cannot be read. The
// encoding the bytes turned out to be in is left in detected.
bool ReadAs(const std::string& textPath, TTextEncoding encoding, TSourceFile& out, TTextEncoding& detected) {
  TDosFile file;
  if (file.OpenRead(textPath) != 0) return false;
  TDosFileSource raw(file, [](int code) { return AskRetry(code); });
  TExerciseTextSource source(raw, encoding);
  TExerciseTextReader reader(source);
  out.labels.clear();
  out.comments.clear();
  out.fullLines.clear();
  out.fallbacks.clear();
  std::string line;
  int number = 0;
  while (reader.ReadLine(line)) {
    ++number;
    if (line.size() >= kMaxLineLength) out.fullLines.push_back(number);
    NormaliseLine(line);
    if (line.size() >= kMaxLineLength && (out.fullLines.empty() || out.fullLines.back() != number)) {
      out.fullLines.push_back(number);
    }
    switch (ClassifyLine(line)) {
      case LineClass::Label:
        out.labels.push_back(TSourceLabel{LabelNameOf(line), number, {}});
        break;
      case LineClass::Comment:
        out.comments.push_back(TSourceLine{number, line});
        break;
      case LineClass::Text:
        if (!out.labels.empty()) out.labels.back().stored.push_back(TSourceLine{number, line});
        break;
    }
  }
  file.Close();
  detected = source.Detected();
  out.fallbacks = source.Fallbacks();
  return reader.Error() == 0;
}

}  // namespace

std::optional<TSourceFile> ReadSourceFile(const std::string& textPath) {
  TSourceFile out;
  out.path = PosixPathOf(textPath);
  TTextEncoding detected = TTextEncoding::Cp437;
  if (!ReadAs(textPath, TTextEncoding::Cp437, out, detected)) return std::nullopt;
  // A text in UTF-8 is read again as such, as the compiler reads it.
  if (detected == TTextEncoding::Utf8 && !ReadAs(textPath, TTextEncoding::Utf8, out, detected)) return std::nullopt;
  return out;
}

}  // namespace mero
