// Reading an exercise text for its line numbers, line by line as the
// compiler reads it (code page 437, or UTF-8 when the text is in UTF-8).
#include "check/source_map.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "check/answer_tests.h"
#include "exercise/dos_file_source.h"
#include "exercise/exercise_text.h"
#include "platform/charset.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "services/io_errors.h"

namespace mero {

namespace {

// Builds the file's lists while it is read: the texts go into blocks that
// never move, so their views are made at once; the stored lines of a label
// are tied to it when the file is read.
class TSourceBuilder {
 public:
  explicit TSourceBuilder(TSourceFile& out) : out_(out) {}

  void Label(std::string_view name, int number) {
    out_.labels.push_back(TSourceLabel{Keep(name), number, {}});
    firstStored_.push_back(out_.storedLines.size());
  }
  void Stored(std::string_view text, int number) {
    if (!out_.labels.empty()) out_.storedLines.push_back(TSourceLine{number, Keep(text)});
  }
  void Comment(std::string_view text, int number) { out_.comments.push_back(TSourceLine{number, Keep(text)}); }

  void Finish() {
    std::vector<TSourceLabel>& labels = out_.labels;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const std::size_t end = i + 1 < labels.size() ? firstStored_[i + 1] : out_.storedLines.size();
      labels[i].stored = std::span<const TSourceLine>(out_.storedLines.data() + firstStored_[i], end - firstStored_[i]);
    }
  }

 private:
  static constexpr std::size_t kBlock = 1 << 20;

  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    if (free_ < text.size()) {
      const std::size_t size = std::max(kBlock, text.size());
      out_.blocks.push_back(std::unique_ptr<char[]>(new char[size]));  // not cleared: written before read
      next_ = out_.blocks.back().get();
      free_ = size;
    }
    std::memcpy(next_, text.data(), text.size());
    const std::string_view kept(next_, text.size());
    next_ += text.size();
    free_ -= text.size();
    return kept;
  }

  TSourceFile& out_;
  std::vector<std::size_t> firstStored_;  // of each label, into the stored lines
  char* next_ = nullptr;
  std::size_t free_ = 0;
};

// The first byte of a code page 437 line that looks like a small letter of
// Windows-1252 or Latin-1 (0xE0 to 0xFF, where code page 437 has Greek
// letters and signs) written after a letter, as in "caf\xE9"; 0 when none.
// The bytes code page 437 authors write after letters (ß µ ° ² · ∙ and the
// hard space) are left alone.
unsigned char Latin1Letter(std::string_view line) {
  for (std::size_t i = 1; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0xE0 || c == 0xE1 || c == 0xE6 || c == 0xF8 || c == 0xF9 || c == 0xFA || c == 0xFD || c == 0xFF) continue;
    const char before = line[i - 1];
    if ((before >= 'a' && before <= 'z') || (before >= 'A' && before <= 'Z')) return c;
  }
  return 0;
}

// Whether line holds bytes that are not UTF-8 (a sequence cut at its end
// is not counted: the line may have been cut at 255 characters), and the
// first UTF-8 character of more than one byte it holds that a text saved
// as UTF-8 is likely to hold, in sample.
bool NotUtf8(std::string_view line, std::string& sample) {
  bool bad = false;
  for (std::size_t i = 0; i < line.size();) {
    if (static_cast<unsigned char>(line[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t u = 0;
    const int n = DecodeUtf8(line.substr(i), u);
    if (n == 0) break;
    if (n < 0) {
      bad = true;
      ++i;
      continue;
    }
    // Only Latin letters and signs (C2, C3) and punctuation (E2) count: a
    // line and a corner of code page 437 (0xC4 0xBF, ─┐) are valid UTF-8 too.
    const auto lead = static_cast<unsigned char>(line[i]);
    if (sample.empty() && (lead == 0xC2 || lead == 0xC3 || lead == 0xE2)) {
      sample.assign(line.substr(i, static_cast<std::size_t>(n)));
    }
    i += static_cast<std::size_t>(n);
  }
  return bad;
}

// Looks through the label and text lines of a text read as code page 437
// (not UTF-8) for the signs that it was saved in another encoding.
void NoteOtherEncodings(TSourceFile& out) {
  std::string sample;
  const auto look = [&](std::string_view line, int number) {
    if (const unsigned char c = Latin1Letter(line)) out.latinLines.emplace_back(number, c);
    if (out.notUtf8Line != 0 && out.utf8Line != 0) return;
    sample.clear();
    if (NotUtf8(line, sample) && out.notUtf8Line == 0) out.notUtf8Line = number;
    if (!sample.empty() && out.utf8Line == 0) {
      out.utf8Line = number;
      out.utf8Sample = sample;
    }
  };
  for (const TSourceLabel& label : out.labels) {
    look(label.name, label.line);
    for (const TSourceLine& line : label.stored) look(line.text, line.number);
  }
}

// One reading of the text in encoding; false when it cannot be read. The
// encoding the bytes turned out to be in is left in detected.
// With stopped given, a reading as code page 437 stops building the lists
// once the text may be UTF-8 and only looks at the rest of its bytes;
// *stopped then tells the caller to read it again in the encoding found.
bool ReadAs(const std::string& textPath, TTextEncoding encoding, TSourceFile& out, TTextEncoding& detected,
            bool* stopped = nullptr) {
  TDosFile file;
  if (file.OpenRead(textPath) != 0) return false;
  TDosFileSource raw(file, [](int code) { return AskRetry(code); });
  TExerciseTextSource source(raw, encoding);
  TExerciseTextReader reader(source);
  const std::string path = std::move(out.path);
  out = TSourceFile{};
  out.path = path;
  TSourceBuilder builder(out);
  std::string_view asRead;
  bool tab = false;
  std::string scratch;
  std::string name;
  int number = 0;
  while (reader.ReadLine(asRead, tab)) {
    if (stopped != nullptr && source.MayBeUtf8()) {
      *stopped = true;
      std::string rest(TExerciseTextReader::kBufferSize, '\0');
      std::size_t got = 0;
      int code = 0;
      while ((code = source.Read(rest.data(), rest.size(), got)) == 0 && got > 0) {
      }
      file.Close();
      detected = source.Detected();
      return code == 0 && reader.Error() == 0;
    }
    ++number;
    bool full = asRead.size() >= kMaxLineLength;
    const std::string_view line = NormalisedLine(asRead, scratch, tab);
    full = full || line.size() >= kMaxLineLength;
    const LineClass kind = ClassifyLine(line);
    // A comment's end is lost with it, but an answer test reads it.
    if (full && (kind != LineClass::Comment || IsAnswerTestLine(line))) out.fullLines.push_back(number);
    switch (kind) {
      case LineClass::Label:
        name.assign(line.substr(1));
        name = UpperCaseAscii(std::move(name));
        builder.Label(name, number);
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
  // (a UTF-8 reading hands the reader nothing after the 26: its source looks)
  if (reader.TextAfterEnd() || source.TextAfterEnd()) out.endLine = number + (reader.EndInLine() ? 0 : 1);
  detected = source.Detected();
  // (a text of ASCII alone has no byte of another encoding)
  if (encoding == TTextEncoding::Cp437 && detected == TTextEncoding::Cp437 && !source.AsciiOnly()) {
    NoteOtherEncodings(out);
  }
  out.fallbacks = source.Fallbacks();
  return reader.Error() == 0;
}

}  // namespace

std::optional<TSourceFile> ReadSourceFile(const std::string& textPath) {
  TSourceFile out;
  out.path = PosixPathOf(textPath);
  TTextEncoding detected = TTextEncoding::Cp437;
  // Read as code page 437 until the text may be UTF-8; a text in UTF-8 is
  // read again as such, as the compiler reads it, and one that turned out
  // not to be after all is read whole as code page 437.
  bool stopped = false;
  if (!ReadAs(textPath, TTextEncoding::Cp437, out, detected, &stopped)) return std::nullopt;
  if (stopped && !ReadAs(textPath, detected, out, detected)) return std::nullopt;
  return out;
}

}  // namespace mero
