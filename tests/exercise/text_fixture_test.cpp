// The exercise text rules end to end: a fixture with every kind of line
// (line ends, tabs, comments, indented labels, a lone colon, character 26, a
// long line) compiled and read back through the label store, against a
// golden dump of the index and of every label's numbered lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "exercise/compiled_file.h"
#include "label_store_fixture.h"

namespace mero {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string DumpLabels() {
  std::string out;
  for (std::string name = FirstLabelName(); !name.empty(); name = NextLabelName()) {
    const int count = CountLabelLines(name);
    out += name + " (" + std::to_string(count) + ")\n";
    for (int n = 1; n <= count; ++n) {
      out += "  " + std::to_string(n) + " [" + GetLabelLine(name, n) + "]\n";
    }
  }
  return out;
}

TEST(TextFixture, EdgesCompileAndReadAsTheGoldenDumpSays) {
  testing::ExerciseDir dir;
  testing::StartClean();
  std::filesystem::copy_file(std::string(MERO_FIXTURES) + "/exercise/EDGES.TXT", dir.Path("EDGES.TXT"));
  ASSERT_TRUE(FindAndOpenExerciseFile(dir.Path("EDGES")));
  TLabelIndex index;
  LoadLabelIndex(dir.Path("EDGES.MTX"), index);
  const std::string dump = DumpLabelIndex(index) + "--\n" + DumpLabels();
  const std::string golden = ReadFile(std::string(MERO_FIXTURES) + "/exercise/EDGES.golden");
  EXPECT_EQ(dump, golden);
  testing::StopClean();
}

}  // namespace
}  // namespace mero
