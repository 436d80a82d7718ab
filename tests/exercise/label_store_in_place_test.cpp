// A large compiled exercise has its index read in place from a view of the
// file: it answers as the same file read whole does, and a file cut short
// behind the program's back ends the run with a read error, not a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "exercise/compiled_file.h"
#include "exercise/exercise_text.h"
#include "exercise/label_store.h"
#include "services/program_end.h"
#include "label_store_fixture.h"

namespace mero {
namespace {

using testing::ExerciseDir;

// 8,000 labels (an index of well over 64 KB); every tenth one repeats the
// name of the label five before it.
std::string LargeText() {
  std::string text;
  for (int i = 0; i < 8000; ++i) {
    const int q = i % 10 == 9 ? i - 5 : i;
    text += ":QUESTION" + std::to_string(q) + (q % 3 == 0 ? ".HINT" : "") + "\r\nline " + std::to_string(i) +
            "\r\nsecond\r\n";
  }
  return text;
}

// Whether the process has the file mapped.
bool MappedNow(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.size() >= name.size() && line.compare(line.size() - name.size(), name.size(), name) == 0) return true;
  }
  return false;
}

class LabelStoreInPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::StartClean();
    dir.Write("LARGE.TXT", LargeText());
    ASSERT_TRUE(FindAndOpenExerciseFile(dir.Path("LARGE")));
  }
  void TearDown() override { testing::StopClean(); }
  ExerciseDir dir;
};

TEST_F(LabelStoreInPlace, AnswersAsTheFileReadWhole) {
  ASSERT_TRUE(MappedNow("/LARGE.MTX"));
  // The same bytes read into memory give the same index.
  TStringByteSource source(dir.Read("LARGE.MTX"));
  TLabelIndex whole;
  ASSERT_EQ(ReadLabelIndex(source, static_cast<std::int64_t>(dir.Read("LARGE.MTX").size()), whole), 0);
  ASSERT_EQ(whole.Size(), 8001u);
  std::size_t listed = 0;
  for (std::string n = FirstLabelName(); !n.empty(); n = NextLabelName(), ++listed) {
    ASSERT_EQ(n, ":" + std::string(whole[listed].name));
  }
  EXPECT_EQ(listed, 8000u);
  // A name given twice is read from its first label.
  EXPECT_EQ(GetLabelLine(":question4", 1), "line 4");
  EXPECT_EQ(GetLabelLine(":QUESTION7994", 1), "line 7994");
  EXPECT_EQ(GetLabelLine(":QUESTION7997", 2), "second");
  EXPECT_EQ(GetLabelLine(":QUESTION7998.HINT", 1), "line 7998");
  EXPECT_FALSE(LabelExists(":QUESTION7999"));
  EXPECT_EQ(LabelNamesWithPrefix(":QUESTION7998."), std::vector<std::string>{":QUESTION7998.HINT"});
}

TEST_F(LabelStoreInPlace, AFileCutShortBehindTheProgramEndsTheRunWithAReadError) {
  ASSERT_TRUE(LabelExists(":QUESTION5000"));
  ASSERT_EQ(truncate(dir.Path("LARGE.MTX").c_str(), 0), 0);
  try {
    LabelExists(":QUESTION5000");
    FAIL() << "the lookup went on over a file that is gone";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.kind, ProgramEnd::Kind::Fatal);
    EXPECT_NE(end.message.find("LARGE.MTX"), std::string::npos) << end.message;
  }
}

}  // namespace
}  // namespace mero
