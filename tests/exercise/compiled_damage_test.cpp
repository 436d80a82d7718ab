// Damaged compiled files met by the label store without their text file: any
// change of bytes either loads a usable index or ends with a clear fatal
// error; reading every line of every label never runs past the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "services/program_end.h"
#include "label_store_fixture.h"

namespace mero {
namespace {

using testing::ExerciseDir;

// Reads every line of every label; returns the number of lines read.
int ReadEverything() {
  int lines = 0;
  std::vector<std::string> names;
  for (std::string n = FirstLabelName(); !n.empty(); n = NextLabelName()) names.push_back(n);
  for (const std::string& name : names) {
    std::string line;
    bool ok = StartLabel(name, line);
    while (ok) {
      EXPECT_LE(line.size(), 255u);
      ++lines;
      ok = ReadNextLine(line);
    }
    GetLabelLine(name, 2);
  }
  return lines;
}

// A damaged copy of a compiled file: one to three changes, each a byte set,
// raised or made 0xff, or the file cut there.
std::string Damaged(const std::string& good, std::uint32_t& seed) {
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  std::string bytes = good;
  const int changes = 1 + static_cast<int>(next() % 3);
  for (int c = 0; c < changes && !bytes.empty(); ++c) {
    const std::size_t at = next() % bytes.size();
    switch (next() % 4) {
      case 0: bytes[at] = static_cast<char>(next()); break;
      case 1: bytes[at] = static_cast<char>(bytes[at] + 1); break;
      case 2: bytes.resize(at); break;
      default: bytes[at] = '\xff'; break;
    }
  }
  return bytes;
}

// A small exercise, read whole, and one whose index alone is larger than
// 64 KB, read in place from a view of the file (most changes fall in the
// index; a file cut short of 64 KB is read whole).
struct DamageCase {
  const char* name;
  int labels;
  int rounds;
};

class CompiledDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(CompiledDamage, ChangedBytesNeverCrashTheStore) {
  ExerciseDir dir;
  testing::StartClean();
  std::string text = ":INTRO\r\nWelcome\r\n\r\nto the lesson\r\n:Q1\r\nIs it?\r\n:Q1.Y\r\nYes\r\n"
                     ":Q1.N\r\n:\r\nlost\r\n:LAST\r\nthe end\r\n";
  for (int i = 0; i < GetParam().labels; ++i) text += ":A-LABEL-OF-SOME-LENGTH" + std::to_string(i) + "\r\nx\r\n";
  dir.Write("LESSON.TXT", text);
  ASSERT_TRUE(FindAndOpenExerciseFile(dir.Path("LESSON")));
  testing::StopClean();
  const std::string good = dir.Read("LESSON.MTX");
  std::remove(dir.Path("LESSON.TXT").c_str());

  std::uint32_t seed = 12345;
  int loaded = 0;
  int refused = 0;
  for (int round = 0; round < GetParam().rounds; ++round) {
    dir.Write("LESSON.MTX", Damaged(good, seed));
    testing::StartClean();
    try {
      ASSERT_TRUE(FindAndOpenExerciseFile(dir.Path("LESSON")));
      ReadEverything();
      ++loaded;
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.kind, ProgramEnd::Kind::Fatal);
      EXPECT_FALSE(end.message.empty());
      ++refused;
    }
    testing::StopClean();
  }
  // Both outcomes occur: the damage table is not trivially one-sided.
  EXPECT_GT(loaded, GetParam().rounds / 15);
  EXPECT_GT(refused, GetParam().rounds / 15);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CompiledDamage,
                         ::testing::Values(DamageCase{"ReadWhole", 0, 1500}, DamageCase{"ReadInPlace", 2500, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mero
