// The answers file of --record-answers.
#include "engine/answer_record.h"

#include <fstream>
#include <memory>

#include "platform/charset.h"

namespace mero {

namespace {

std::unique_ptr<std::ofstream>& File() {
  static std::unique_ptr<std::ofstream> file;
  return file;
}

void WriteLine(const std::string& line) {
  std::ofstream* out = File().get();
  if (out == nullptr) return;
  *out << line << '\n';
  out->flush();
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
  const std::string seedText = std::to_string(seed);
  WriteLine("# The answers of a run of " + exercises + ", recorded by mero with the seed " + seedText + ".");
  WriteLine("# Replay: mero --console --seed " + seedText + " " + exercises + " < " + path);
  return true;
}

void RecordAnswerLine(const std::string& line) {
  const std::string text = Cp437ToUtf8(line);
  WriteLine(!text.empty() && text[0] == '#' ? "#" + text : text);
}

void RecordMaskedAnswer() {
  WriteLine("# A masked answer (a student ID) is not recorded: write it on the next line.");
  WriteLine("");
}

void EndAnswerRecord() {
  WriteLine("# The student left the lesson here (the end of the input leaves it in the console).");
  StopAnswerRecord();
}

void StopAnswerRecord() { File().reset(); }

bool IsAnswerComment(std::string& line) {
  if (line.empty() || line[0] != '#') return false;
  if (line.size() > 1 && line[1] == '#') {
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
