// The answers record: a button written as the line that presses it in the
// console (caption, or number when captions repeat or read as numbers),
// answers that begin with '#' kept apart from comments, and the console
// recording every line it takes (comments skipped, a masked ID left out);
// typed answers that begin with '!' kept apart from option keys; an answers
// file that cannot be written whole is told at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "console/console_answers.h"
#include "console/console_front_end.h"
#include "engine/answer_record.h"
#include "engine/button_captions.h"
#include "exercise/text_helpers.h"

namespace mero {
namespace {

using Titles = std::vector<std::string>;

TEST(AnswerRecord, AButtonIsWrittenAsTheLineThatPressesIt) {
  struct Case {
    Titles titles;
    int k;
    std::string line;
  };
  const Case cases[] = {
      {{"~Y~es", "~N~o"}, 2, "No"},
      {{"Agree", "agree "}, 2, "2"},           // the caption names the first button
      {{"3", "4", "5", "6", "7"}, 1, "3"},     // number buttons: the caption, not the place
      {{"2", "1"}, 2, "1"},
      {{"3", "x", "x"}, 3, ""},                // neither its caption nor its number names it
      {{"~E~nter to continue", "Press ~I~ and Enter for Instructions"}, 2, "Press I and Enter for Instructions"},
  };
  for (const Case& c : cases) {
    const std::string line = AnswerLineForButton(c.titles, c.k);
    EXPECT_EQ(line, c.line);
    if (!line.empty()) {
      EXPECT_EQ(ButtonForAnswer(line, c.titles, 1, TChoiceSet{}), c.k) << line;
    }
  }
}

TEST(AnswerRecord, CommentsAndAnswersThatBeginWithAHash) {
  for (const auto& [read, comment, answer] : std::vector<std::tuple<std::string, bool, std::string>>{
           {"# a note", true, ""}, {"#", true, ""}, {"##5", false, "#5"}, {"5 #", false, "5 #"}, {"", false, ""}}) {
    std::string line = read;
    EXPECT_EQ(IsAnswerComment(line), comment) << read;
    if (!comment) {
      EXPECT_EQ(line, answer) << read;
    }
  }
}

TEST(AnswerRecord, ATypedAnswerThatBeginsWithABangIsNeverAnOptionKey) {
  for (const std::string typed : {"!t", "!", "!!x", "t!"}) {
    std::string line = TypedAnswerLine(typed);
    EXPECT_EQ(IsEscapedAnswer(line), typed[0] == '!') << typed;
    EXPECT_EQ(line, typed);
  }
  SetExactCapitals(false);
  std::istringstream in("!!t\n!t\n\n");
  std::ostringstream out;
  TConsoleFrontEnd console(in, out);
  int ran = 0;
  console.AddOptionKey("~T~ips", "TIPS", [&](const std::string&) { ++ran; });
  console.OpenPage();
  console.AskFreeText("", "Short", 30, "~E~nter", 1, "");
  console.RunPage();
  EXPECT_EQ(AnswerText(), "!T");  // the typed answer, its key not run
  EXPECT_EQ(ran, 0);
  console.AskFreeText("", "Short", 30, "~E~nter", 1, "");
  console.RunPage();
  EXPECT_EQ(ran, 1);  // "!t" runs the key, then the empty line answers
  ResetTextSwitches();
}

TEST(AnswerRecord, TheConsoleRecordsEveryLineItTakes) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / ("mero-answers-" + std::to_string(getpid()));
  SetExactCapitals(false);
  std::string error;
  ASSERT_TRUE(StartAnswerRecord(path.string(), 77, "LESSON", error)) << error;
  std::istringstream in("# the head of a replayed file\nyes\n##hash\nsecret\n");
  std::ostringstream out;
  TConsoleFrontEnd console(in, out);
  std::string line;
  console.OpenPage();
  console.AskChoice("Wet?", "Yes|No", 1, "");
  console.RunPage();
  EXPECT_EQ(AnswerText(), "YES");
  console.AskFreeText("", "Short", 30, "~E~nter", 1, "");
  console.RunPage();
  EXPECT_EQ(AnswerText(), "#HASH");
  console.InputBox("Enter your student ID", line);
  EXPECT_EQ(line, "secret");
  StopAnswerRecord();
  std::ifstream file(path, std::ios::binary);
  const std::string recorded((std::istreambuf_iterator<char>(file)), {});
  std::filesystem::remove(path);
  ResetTextSwitches();
  EXPECT_EQ(recorded,
            "# The answers of a run of LESSON, recorded by mero with the seed 77.\n"
            "# Replay: mero --console --seed 77 LESSON < " + path.string() + "\n"
            "yes\n##hash\n"
            "# A masked answer (a student ID) is not recorded: the empty line below stands in for it; "
            "write the ID on that line.\n\n");
}

TEST(AnswerRecord, TheReplayCommandQuotesWhatTheShellWouldSplit) {
  for (const auto& [word, quoted] : std::vector<std::pair<std::string, std::string>>{
           {"DEMO", "DEMO"}, {"/srv/les-sons/W1.TXT", "/srv/les-sons/W1.TXT"}, {"my run.ans", "'my run.ans'"},
           {"it's", "'it'\\''s'"}, {"a;b", "'a;b'"}, {"$HOME", "'$HOME'"}, {"", "''"}}) {
    EXPECT_EQ(ShellWord(word), quoted) << word;
  }
}

TEST(AnswerRecord, AFileThatCannotBeWrittenWholeIsTold) {
  std::string error;
  ASSERT_TRUE(StartAnswerRecord("/dev/full", 5, "LESSON", error)) << error;
  RecordAnswerLine("yes");
  StopAnswerRecord();
  const std::string failure = AnswerRecordFailure();
  EXPECT_NE(failure.find("the answers file /dev/full could not be written whole"), std::string::npos) << failure;
  // A new record starts without the old failure.
  const std::filesystem::path path = std::filesystem::temp_directory_path() / ("mero-answers-ok-" + std::to_string(getpid()));
  ASSERT_TRUE(StartAnswerRecord(path.string(), 5, "LESSON", error)) << error;
  RecordAnswerLine("yes");
  StopAnswerRecord();
  std::filesystem::remove(path);
  EXPECT_EQ(AnswerRecordFailure(), "");
}

}  // namespace
}  // namespace mero
