// The answers file of --record-answers.
#include "engine/answer_record.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/charset.h"

namespace mero {

namespace {

// Keeps one answers file open for the run in function-local statics, where a null File() means
// that recording is off and every write is skipped. StartAnswerRecord sets this state, each
// recorded line passes through WriteLine, and StopAnswerRecord closes the file. The message of the
// first failed write stays readable after that. TypedAnswerLine and IsEscapedAnswer are a pair, as
// are RecordAnswerLine and IsAnswerComment: one side doubles a leading mark and the other takes it
// off again.
std::unique_ptr<std::ofstream>& File() {
  static std::unique_ptr<std::ofstream> file;
  return file;
}

std::string& Path() {
  static std::string path;
  return path;
}

std::string& Failure() {
  static std::string failure;
  return failure;
}

// The first failed write (a full disk) is kept for the end of the run; the
// run itself goes on.
void NoteFailure(const std::ofstream& out) {
  if (out || !Failure().empty()) return;
  const int code = errno;
  Failure() = "the answers file " + Path() + " could not be written whole" +
              (code != 0 ? std::string(": ") + std::strerror(code) : std::string());
}

void WriteLine(const std::string& line) {
  std::ofstream* out = File().get();
  if (out == nullptr) return;
  // Cleared first so that NoteFailure does not report an error left by some earlier call.
  errno = 0;
  *out << line << '\n';
  // The flush brings a write error out here, while errno still belongs to this line.
  out->flush();
  NoteFailure(*out);
}

}  // namespace

bool StartAnswerRecord(const std::string& path, std::uint32_t seed, const std::string& exercises,
                       std::string& error) {
  auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
  if (!*file) {
    error = "cannot create the answers file " + path;
    return false;
  }
  File() = std::move(file);
  Path() = path;
  // Path and failure are set before the head is written, since a failed head line already needs
  // both.
  Failure().clear();
  const std::string seedText = std::to_string(seed);
  WriteLine("# The answers of a run of " + exercises + ", recorded by mero with the seed " + seedText + ".");
  WriteLine("# Replay: mero --console --seed " + seedText + " " + exercises + " < " + ShellWord(path));
  return true;
}

std::string ShellWord(const std::string& word) {
  const bool plain = !word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                             "0123456789_-+./:=@%,") == std::string::npos;
  if (plain) return word;
  std::string out = "'";
  // A quote cannot stand inside single quotes, so it closes them, adds an escaped quote and opens
  // them again: it's becomes 'it'\''s'. An empty word becomes ''.
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

void RecordAnswerLine(const std::string& line) {
  const std::string text = Cp437ToUtf8(line);
  WriteLine(!text.empty() && text[0] == '#' ? "#" + text : text);
}

void RecordMaskedAnswer() {
  WriteLine(
      "# A masked answer (a student ID) is not recorded: the empty line below stands in for it; "
      "write the ID on that line.");
  WriteLine("");
}

void EndAnswerRecord() {
  WriteLine("# The student left the lesson here (the end of the input leaves it in the console).");
  // Comes last, because WriteLine does nothing once the file is gone.
  StopAnswerRecord();
}

void StopAnswerRecord() {
  std::ofstream* out = File().get();
  if (out == nullptr) return;
  errno = 0;
  out->close();
  NoteFailure(*out);
  File().reset();
}

std::string AnswerRecordFailure() { return Failure(); }

bool IsAnswerComment(std::string& line) {
  if (line.empty() || line[0] != '#') return false;
  if (line.size() > 1 && line[1] == '#') {
    // "##5" becomes the answer "#5", while "#5" or a lone "#" is a comment and stays unchanged.
    line.erase(0, 1);
    return false;
  }
  return true;
}

std::string TypedAnswerLine(const std::string& text) {
  return !text.empty() && text[0] == '!' ? "!" + text : text;
}

bool IsEscapedAnswer(std::string& line) {
  if (line.size() < 2 || line[0] != '!' || line[1] != '!') return false;
  line.erase(0, 1);
  return true;
}

}  // namespace mero
