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

// A text kept while the file is read: where it starts in the bytes, and its length.
struct TSpan {
  std::size_t at = 0;
  std::size_t size = 0;
};

struct TReadLabel {
  TSpan name;
  int line = 0;
  std::size_t firstStored = 0;  // index into the stored lines
};

struct TReadLine {
  int number = 0;
  TSpan text;
};

class TSourceBuilder {
 public:
  explicit TSourceBuilder(TSourceFile& out) : out_(out) {}

  void Label(const std::string& name, int number) {
    labels_.push_back(TReadLabel{Keep(name), number, stored_.size()});
  }
  void Stored(const std::string& text, int number) {
    if (!labels_.empty()) stored_.push_back(TReadLine{number, Keep(text)});
  }
  void Comment(const std::string& text, int number) { comments_.push_back(TReadLine{number, Keep(text)}); }

  // The views, once every line is in the bytes.
  void Finish() {
    const char* base = out_.bytes.data();
    auto view = [base](const TSpan& s) { return std::string_view(base + s.at, s.size); };
    out_.storedLines.reserve(stored_.size());
    for (const TReadLine& l : stored_) out_.storedLines.push_back(TSourceLine{l.number, view(l.text)});
    out_.comments.reserve(comments_.size());
    for (const TReadLine& l : comments_) out_.comments.push_back(TSourceLine{l.number, view(l.text)});
    out_.labels.reserve(labels_.size());
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      const std::size_t end = i + 1 < labels_.size() ? labels_[i + 1].firstStored : stored_.size();
      const std::span<const TSourceLine> lines(out_.storedLines.data() + labels_[i].firstStored,
                                               end - labels_[i].firstStored);
      out_.labels.push_back(TSourceLabel{view(labels_[i].name), labels_[i].line, lines});
    }
  }

 private:
  TSpan Keep(const std::string& text) {
    const TSpan span{out_.bytes.size(), text.size()};
    out_.bytes.insert(out_.bytes.end(), text.begin(), text.end());
    return span;
  }

  TSourceFile& out_;
  std::vector<TReadLabel> labels_;
  std::vector<TReadLine> stored_;
  std::vector<TReadLine> comments_;
};

// One reading of the text in encoding; false when it cannot be read. The
// encoding the bytes turned out to be in is left in detected.
bool ReadAs(const std::string& textPath, TTextEncoding encoding, TSourceFile& out, TTextEncoding& detected) {
  TDosFile file;
  if (file.OpenRead(textPath) != 0) return false;
  std::int64_t size = 0;
  if (file.Size(size) != 0) size = 0;
  TDosFileSource raw(file, [](int code) { return AskRetry(code); });
  TExerciseTextSource source(raw, encoding);
  TExerciseTextReader reader(source);
  const std::string path = std::move(out.path);
  out = TSourceFile{};
  out.path = path;
  out.bytes.reserve(static_cast<std::size_t>(size));
  TSourceBuilder builder(out);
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
        builder.Label(LabelNameOf(line), number);
        break;
      case LineClass::Comment:
        builder.Comment(line, number);
        break;
      case LineClass::Text:
        builder.Stored(line, number);
        break;
    }
  }
  file.Close();
  builder.Finish();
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
