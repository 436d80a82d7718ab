// Damaged compiled files met by the label store without their text file: any
// change of bytes either loads a usable index or ends with a clear fatal
// error; reading every line of every label never runs past the file.
#include <gtest/gtest.h>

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

TEST(CompiledDamage, ChangedBytesNeverCrashTheStore) {
  ExerciseDir dir;
  testing::StartClean();
  dir.Write("LESSON.TXT",
            ":INTRO\r\nWelcome\r\n\r\nto the lesson\r\n:Q1\r\nIs it?\r\n:Q1.Y\r\nYes\r\n"
            ":Q1.N\r\n:\r\nlost\r\n:LAST\r\nthe end\r\n");
  ASSERT_TRUE(FindAndOpenExerciseFile(dir.Path("LESSON")));
  testing::StopClean();
  const std::string good = dir.Read("LESSON.MTX");
  std::remove(dir.Path("LESSON.TXT").c_str());

  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  int loaded = 0;
  int refused = 0;
  for (int round = 0; round < 1500; ++round) {
    std::string bytes = good;
    const int changes = 1 + static_cast<int>(next() % 3);
    for (int c = 0; c < changes; ++c) {
      const std::size_t at = next() % bytes.size();
      switch (next() % 4) {
        case 0: bytes[at] = static_cast<char>(next()); break;
        case 1: bytes[at] = static_cast<char>(bytes[at] + 1); break;
        case 2: bytes.resize(at); break;
        default: bytes[at] = '\xff'; break;
      }
      if (bytes.empty()) break;
    }
    dir.Write("LESSON.MTX", bytes);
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
  EXPECT_GT(loaded, 100);
  EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace mero
