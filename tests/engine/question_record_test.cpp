// First-try records: which answers are recorded, with which key and points.
#include <gtest/gtest.h>

#include "engine/question_harness.h"
#include "engine/record_hooks.h"
#include "engine/run_state.h"

namespace mero::question_test {
namespace {

// Checks which answers reach the record keeper as first tries. A fake keeper turns each
// RecordFirstTry call into a "label key points" string, and a table of cases supplies the
// exercise, the scripted answers, the recording switch and the strings expected. The parameterised
// test registers the keeper, runs the exercise from :Q1 and compares the two lists, so an
// unexpected extra record fails as surely as a missing one.
class FakeKeeper : public TRecordKeeper {
 public:
  std::vector<std::string> tries;
  bool LoadPerformance(const std::string&, const std::string&, bool r) override { return r; }
  void RecordFirstTry(const std::string& label, const std::string& key, int points) override {
    tries.push_back(label + " " + key + " " + std::to_string(points));
  }
  void RegisterStudents(const std::string&) override {}
  std::string StudentNames() const override { return ""; }
  TCumulativeCounters CumulativeCounters() override { return {}; }
  void GoodByeRecords(const TGoodByeRecordInput&) override {}
};

struct RecordCase {
  const char* name;
  std::string exercise;
  std::vector<std::string> answers;
  bool recording;
  std::vector<std::string> tries;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class FirstTryTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(FirstTryTest, RecordsOnlyFirstTries) {
  const RecordCase& c = GetParam();
  QuestionHarness h;
  FakeKeeper keeper;
  RegisterRecordKeeper(&keeper);
  SetRecordingSwitch(c.recording);
  h.Open(c.exercise);
  // Answer takes an initializer_list, which a vector can't be passed as, so the entries are queued
  // one at a time.
  for (const std::string& a : c.answers) h.bridge.script.push_back(a);
  h.Run(":Q1");
  // The keeper is a local of this test, so it is unregistered before it goes out of scope.
  RegisterRecordKeeper(nullptr);
  EXPECT_EQ(keeper.tries, c.tries) << h.bridge.transcript;
}

// Answering N repeats the question, which gives the same label a second try within one run.
const std::string kChoice = ":Q1\nWet?\n:Q1.Y!\n:Q1.N\n:Q1.REPEAT\nN\n";
const std::string kFree =
    ":Q1\nPet?\n:Q1.CHOICES\nD:=DOG\n:Q1.D!5\n:Q1.HINT\nBarks.\n:Q1.GIVEUP\nDog.\n";

// A bare "!" earns 10 points and "!5" earns 5. In the first case "#2" records N with 0 points, and
// the later correct "#1" adds nothing. A question with no "!" response records nothing, nor does
// one answered after a hint or given up. Typed answers show in the key: "a dog" matches D and
// gives "D(DOG)", while the unmatched "a cat" gives "A CAT". The number 10 is recorded under "1"
// alone.
const RecordCase kRecords[] = {
    {"ChoiceFirstTryOnly", kChoice, {"#2", "#1"}, true, {":Q1 N 0"}},
    {"ChoiceRight", kChoice, {"#1"}, true, {":Q1 Y 10"}},
    {"SwitchOff", kChoice, {"#1"}, false, {}},
    {"WorthNothing", ":Q1\nWet?\n:Q1.Y\n:Q1.N\n", {"#1"}, true, {}},
    {"FreeMatchEchoesTheLine", kFree, {"a dog"}, true, {":Q1 D(DOG) 5"}},
    {"FreeNoMatchEchoesTheAnswer", kFree, {"a cat", "dog"}, true, {":Q1 A CAT 0"}},
    {"NotAfterHint", kFree, {"hint", "dog"}, true, {}},
    {"NotAfterGiveUp", kFree, {"give up"}, true, {}},
    {"NumberKeyIsFirstCharacter", ":Q1\nLegs?\n:Q1.NC\n1|20\n:Q1.8!\n:Q1.10\n", {"10"}, true,
     {":Q1 1 0"}},
};

// The generator names each test after its case, so names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, FirstTryTest, ::testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mero::question_test
