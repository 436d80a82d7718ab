// Reading an exercise text for its line numbers, line by line as the
// compiler reads it.
#include "check/source_map.h"

#include "exercise/dos_file_source.h"
#include "exercise/exercise_text.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "services/io_errors.h"

namespace mero {

std::optional<TSourceFile> ReadSourceFile(const std::string& textPath) {
  TDosFile file;
  if (file.OpenRead(textPath) != 0) return std::nullopt;
  TDosFileSource source(file, [](int code) { return AskRetry(code); });
  TExerciseTextReader reader(source);
  TSourceFile out;
  out.path = PosixPathOf(textPath);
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
  if (reader.Error() != 0) return std::nullopt;
  return out;
}

}  // namespace mero
