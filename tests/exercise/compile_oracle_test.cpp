// The compiler against a plain oracle: random texts (every kind of line end,
// tabs, trailing blanks, long lines, byte order marks, character 26, labels
// and comments at block boundaries) compile to exactly the bytes that a
// line-by-line reading of the text rules gives. The block scans of both
// passes and the second pass's writing in two places meet here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "exercise/exercise_compiler.h"
#include "exercise/exercise_text.h"
#include "exercise/line_scan.h"
#include "label_store_fixture.h"
#include "test_random.h"

namespace mero {
namespace {

using testing::ExerciseDir;

// --- the oracle: one byte at a time, as the rules are written -------------

// The only bytes above 127 the random texts have are a byte order mark at
// the start and the byte 130: a text with the mark and without 130 (before
// a character 26) is UTF-8, read without its mark; any other text is code
// page 437, where the mark belongs to the first line.
bool IsUtf8Text(const std::string& text) {
  if (text.compare(0, 3, "\xEF\xBB\xBF") != 0) return false;
  for (std::size_t i = 3; i < text.size() && text[i] != 26; ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  }
  return true;
}

std::vector<std::string> OracleLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  bool any = false;
  std::size_t i = 0;
  const bool utf8 = IsUtf8Text(text);
  // In code page 437 the mark belongs to the first line (which it leaves
  // empty when alone).
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    i = 3;
    any = !utf8;
  }
  const std::size_t firstRoom = i == 3 && !utf8 ? 252 : 255;
  auto room = [&] { return lines.empty() ? firstRoom : std::size_t{255}; };
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == 26) break;
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      any = false;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    any = true;
    if (line.size() < room()) line.push_back(c);
  }
  if (any) lines.push_back(line);
  return lines;
}

std::string OracleNormal(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (out.size() >= 255) break;
    if (c == '\t') {
      out.append(3 - out.size() % 3, ' ');
    } else {
      out.push_back(c);
    }
  }
  if (out.size() > 255) out.resize(255);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void Le32(std::string& out, std::int64_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

std::string OracleCompile(const std::string& text) {
  std::vector<std::pair<std::string, std::int64_t>> entries;
  std::string area;
  for (const std::string& raw : OracleLines(text)) {
    const std::string line = OracleNormal(raw);
    if (!line.empty() && line[0] == ':') {
      std::string name = line.substr(1);
      for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      entries.emplace_back(name, static_cast<std::int64_t>(area.size()));
    } else if (line.empty() || line[0] != '*') {
      area.push_back(static_cast<char>(line.size()));
      area += line;
    }
  }
  entries.emplace_back("", static_cast<std::int64_t>(area.size()));
  std::int64_t indexSize = 25;
  for (const auto& e : entries) indexSize += 5 + static_cast<std::int64_t>(e.first.size());
  std::string out = "MERO Exercise File\x1a";
  out += std::string("\0\x04", 2);
  Le32(out, static_cast<std::int64_t>(entries.size()));
  for (const auto& e : entries) {
    out.push_back(static_cast<char>(e.first.size()));
    out += e.first;
    Le32(out, e.second + indexSize);
  }
  return out + area;
}

// --- random texts ----------------------------------------------------------

using Random = testing::TestRandom;

std::string RandomLine(Random& r) {
  static const char* const kPieces[] = {"a", "Zz", " ", "  ", "\t", "\t\t", ":", "*", "|/", "^B",
                                        "\x82", "\x1a", "text of a line"};
  std::string line;
  const std::uint32_t shape = r.Next(10);
  if (shape == 0) line = ":";                  // a label line
  if (shape == 1) line = "*";                  // a comment line
  if (shape == 2) line = "\t:";                // not a label
  const std::uint32_t pieces = r.Next(8) == 0 ? 40 + r.Next(80) : r.Next(6);
  for (std::uint32_t k = 0; k < pieces; ++k) {
    const char* piece = kPieces[r.Next(sizeof kPieces / sizeof kPieces[0])];
    // Character 26 ends the text: only now and then.
    if (piece[0] == '\x1a' && r.Next(20) != 0) continue;
    line += piece;
  }
  return line;
}

std::string RandomText(Random& r, std::size_t size) {
  static const char* const kEnds[] = {"\r\n", "\r\n", "\r\n", "\r", "\n", "\n\r"};
  std::string text;
  if (r.Next(4) == 0) text = "\xEF\xBB\xBF";
  while (text.size() < size) {
    text += RandomLine(r);
    text += kEnds[r.Next(6)];
  }
  if (r.Next(3) == 0) text += ":last label without an end";
  return text;
}

TEST(CompileOracle, RandomTextsCompileToTheOraclesBytes) {
  ExerciseDir dir;
  TSilentCompileProgress progress;
  Random r(14);
  // Small texts, and texts of several reader blocks, so that label lines,
  // line ends and the byte order mark meet block boundaries.
  for (int round = 0; round < 60; ++round) {
    const std::size_t size = round % 10 == 9 ? 3 * TExerciseTextReader::kBufferSize + r.Next(4000)
                                             : r.Next(3000);
    const std::string text = RandomText(r, size);
    dir.Write("R.TXT", text);
    ASSERT_EQ(CompileExerciseFile(dir.Path("R.TXT"), dir.Path("R.MTX"), progress), "") << round;
    ASSERT_EQ(dir.Read("R.MTX"), OracleCompile(text)) << "round " << round;
  }
}

TEST(CompileOracle, LabelLinesAtEveryPlaceOfABlock) {
  // A label line that starts or ends at any byte around a block boundary,
  // after CR, LF or CR LF split across it.
  ExerciseDir dir;
  TSilentCompileProgress progress;
  const std::size_t block = TExerciseTextReader::kBufferSize;
  for (const std::string end : {"\r\n", "\r", "\n"}) {
    for (std::size_t shift = block - 6; shift <= block + 3; ++shift) {
      std::string text = ":A\r\n" + std::string(shift - 4 - end.size(), 'x') + end + ":Boundary\tlabel  " +
                         end + "line\r\n:c\r\n";
      dir.Write("B.TXT", text);
      ASSERT_EQ(CompileExerciseFile(dir.Path("B.TXT"), dir.Path("B.MTX"), progress), "");
      ASSERT_EQ(dir.Read("B.MTX"), OracleCompile(text)) << "shift " << shift << " end " << end.size();
    }
  }
}

TEST(CompileOracle, EdgesOfTheFirstAndTheLastLine) {
  ExerciseDir dir;
  TSilentCompileProgress progress;
  const std::string bom = "\xEF\xBB\xBF";
  const std::vector<std::string> texts = {
      bom + ":" + std::string(300, 'n') + "\r\nx\r\n",  // UTF-8: the mark is not read
      bom + ":" + std::string(300, 'n') + "\r\n\x82\r\n",  // code page 437: it counts towards the 255
      bom + ":" + std::string(251, 'n') + "\r\nx\x82\r\n",
      ":" + std::string(300, 'n') + "\r\nx",
      bom + "text\r\n:" + std::string(300, 'n'),
      bom,
      bom + "\x82",
      bom + ":",
      ":a\x1a:b\r\n",
      "x\r\n:a\t\x1a",
  };
  for (const std::string& text : texts) {
    dir.Write("E.TXT", text);
    ASSERT_EQ(CompileExerciseFile(dir.Path("E.TXT"), dir.Path("E.MTX"), progress), "");
    EXPECT_EQ(dir.Read("E.MTX"), OracleCompile(text)) << text.substr(0, 20);
  }
}

// --- the block searches against a byte loop ----------------------------------

TEST(LineScan, BlockSearchesFindWhatAByteLoopFinds) {
  Random r(7);
  const char kBytes[] = {'a', ':', '\r', '\n', '\t', 26, ' ', '\x80'};
  for (int round = 0; round < 400; ++round) {
    std::string s;
    const std::uint32_t n = r.Next(70);
    for (std::uint32_t k = 0; k < n; ++k) s.push_back(r.Next(6) == 0 ? kBytes[r.Next(8)] : 'b');
    const char* from = s.data();
    const char* end = s.data() + s.size();
    for (std::size_t start = 0; start <= s.size(); ++start) {
      const char* expected = from + start;
      bool expectedTab = false;
      while (expected < end && *expected != '\r' && *expected != '\n' && *expected != 26) {
        expectedTab = expectedTab || *expected == '\t';
        ++expected;
      }
      bool tab = false;
      ASSERT_EQ(FindLineBreak(from + start, end, tab), expected) << round << " " << start;
      ASSERT_EQ(tab, expectedTab) << round << " " << start;
      for (bool before : {false, true}) {
        const char* label = from + start;
        bool prev = before;
        while (label < end && *label != 26 && !(*label == ':' && prev)) {
          prev = *label == '\r' || *label == '\n';
          ++label;
        }
        bool afterBreak = before;
        ASSERT_EQ(FindLabelStart(from + start, end, afterBreak), label) << round << " " << start;
        if (label == end) {
          ASSERT_EQ(afterBreak, prev) << round << " " << start;
        }
      }
    }
  }
}

TEST(TextNormalise, TheViewIsTheOraclesLine) {
  Random r(3);
  std::string scratch;
  for (int round = 0; round < 3000; ++round) {
    std::string line;
    const std::uint32_t n = r.Next(round % 5 == 0 ? 255 : 40);
    for (std::uint32_t k = 0; k < n; ++k) {
      const std::uint32_t pick = r.Next(6);
      line.push_back(pick == 0 ? '\t' : pick == 1 ? ' ' : pick == 2 ? ':' : 'x');
    }
    line = line.substr(0, 255);
    ASSERT_EQ(std::string(NormalisedLine(line, scratch)), OracleNormal(line)) << line;
  }
}

}  // namespace
}  // namespace mero
