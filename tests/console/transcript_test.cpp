// Whole runs through the console front end: a fixture lesson and a script of
// answers give a transcript compared with its golden file (loop, front
// matter, sub-lessons, :RETURN at the top level, end of input, file dialog).
#include <gtest/gtest.h>

#include "console/transcript_site.h"
#include "engine/startup.h"
#include "services/fatal.h"
#include "services/random.h"

namespace mero::console_test {
namespace {

struct TranscriptCase {
  const char* name;        // golden file: name + ".out"
  const char* lesson;      // fixture exercise copied into the site
  bool instructions;       // ZUVERID in the site
  const char* input;       // the answers, one per line
  ProgramEnd::Kind kind;
  int exitCode;
};

class TranscriptTest : public ::testing::TestWithParam<TranscriptCase> {};

TEST_P(TranscriptTest, MatchesGolden) {
  const TranscriptCase& c = GetParam();
  TTempSite site;
  site.AddSystemLesson("QELTEXT.TXT");
  if (c.instructions) site.AddSystemLesson("ZUVERID.TXT");
  site.AddFixture(c.lesson);
  const TRunResult run = site.Run({c.lesson}, c.input);
  EXPECT_EQ(run.kind, c.kind) << run.message;
  EXPECT_EQ(run.exitCode, c.exitCode);
  ExpectGolden(std::string(c.name) + ".out", run.transcript);
}

// Scripts, line by line:
// loop: instructions offer (Enter), organisation page, :INTRO, :Q1 wrong (N,
//   its feedback, asked again), right (Y, feedback), :Q2, :Q3 not recognised
//   (dog, the "NR" page), cat (feedback), :GOODBYE, the good-bye page.
// eof: the input ends at :Q3.
// sub: Y runs the sub-lesson (its page, :GOODBYE inside it), then :Q2.
// title: I asks for the instructions.
const TranscriptCase kCases[] = {
    {"loop", "LOOP.TXT", true, "\n\n\nn\n\ny\n\n\ndog\n\ncat\n\n\n\n",
     ProgramEnd::Kind::Normal, 0},
    {"eof", "LOOP.TXT", true, "\n\n\ny\n\n\n", ProgramEnd::Kind::Normal, 0},
    {"sub", "SUB.TXT", false, "\n\n\nyes\n\n\n\n\n\n\n\n", ProgramEnd::Kind::Normal, 0},
    {"title", "TITLE.TXT", true, "i\n\n\n\n\n\n", ProgramEnd::Kind::Normal, 0},
    {"return", "RETURN.TXT", false, "\n\n\n\n", ProgramEnd::Kind::Fatal, 1},
};

INSTANTIATE_TEST_SUITE_P(Runs, TranscriptTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TranscriptRun, TopLevelReturnNamesTheCurrentLabel) {
  TTempSite site;
  site.AddSystemLesson("QELTEXT.TXT");
  site.AddFixture("RETURN.TXT");
  const TRunResult run = site.Run({"RETURN"}, "\n\n\n\n");
  EXPECT_NE(run.message.find(
                "Error with label `:Q1'  TAVO expects another question or GOODBYE after this question."),
            std::string::npos)
      << run.message;
}

TEST(TranscriptRun, TitleLineNamesTheExerciseCutToEightCharacters) {
  TTempSite site;
  site.AddSystemLesson("QELTEXT.TXT");
  site.AddFixture("TITLE.TXT");
  site.Run({"TITLE"}, "\n\n\n\n\n");
  EXPECT_EQ(ExerciseTitleLine(),
            "Exercise: CONTRACT (2.0)\r\r\x03MERO Authoring System KYT 3.4(09/19/94)\r\r\x03");
  EXPECT_EQ(ExerciseName(), "CONTRACT");
}

TEST(TranscriptRun, EndOfInputLeavesEarly) {
  TTempSite site;
  site.AddSystemLesson("QELTEXT.TXT");
  site.AddFixture("LOOP.TXT");
  const TRunResult run = site.Run({"LOOP"}, "\n\n");
  EXPECT_EQ(run.kind, ProgramEnd::Kind::Normal);
  EXPECT_EQ(run.exitCode, 0);
  // :GOODBYE is shown, then the exit page without the good-bye text.
  const auto goodbye = run.transcript.find("That was the whole lesson.");
  const auto exitPage = run.transcript.find("TAVO is closing the lesson now.");
  ASSERT_NE(goodbye, std::string::npos);
  ASSERT_NE(exitPage, std::string::npos);
  EXPECT_LT(goodbye, exitPage);
  EXPECT_EQ(run.transcript.find("You have reached the end of this lesson."), std::string::npos);
}

TEST(TranscriptRun, EndOfInputNeverHangsOnAQuestionThatRefusesEnter) {
  TTempSite site;
  site.AddSystemLesson("QELTEXT.TXT");
  // :GOODBYE asks for a number from 1 to 20; after the end of input every
  // wait answers with an empty line, which the number check refuses.
  site.Write("NUMBER.TXT", ":INTRO\nHello.\n:INTRO.NQ\nGOODBYE\n:GOODBYE\nPick.\n"
                           ":GOODBYE.NUMCHOICES\n1|20\n");
  const TRunResult run = site.Run({"NUMBER"}, "\n\n");
  EXPECT_EQ(run.kind, ProgramEnd::Kind::Normal);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.transcript.find("is NOT a whole number"), std::string::npos);
}

TEST(TranscriptRun, RunSeedSurvivesTheSetUp) {
  TTempSite site;
  site.AddSystemLesson("QELTEXT.TXT");
  site.AddFixture("RETURN.TXT");
  SetRunSeed(12345);
  site.Run({"RETURN"}, "");
  ClearRunSeed();
  // Nothing in this lesson draws a number, so the seed is still the one set.
  EXPECT_EQ(RandomSeed(), 12345u);
}

TEST(TranscriptRun, NoExerciseAsksForOneAndEmptyAnswerEnds) {
  TTempSite site;
  site.AddSystemLesson("QELTEXT.TXT");
  const TRunResult run = site.Run({}, "\n");
  EXPECT_EQ(run.kind, ProgramEnd::Kind::Normal);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.transcript.find("Open a TAVO text file (.TXT or .MTX)"), std::string::npos);
  EXPECT_EQ(run.transcript.find("[Error]"), std::string::npos);
}

TEST(TranscriptRun, FileDialogAnswerIsOpened) {
  TTempSite site;
  site.AddSystemLesson("QELTEXT.TXT");
  site.AddFixture("RETURN.TXT");
  const TRunResult run = site.Run({}, "return\n\n\n\n");
  EXPECT_NE(run.transcript.find("First page."), std::string::npos) << run.transcript;
}

TEST(TranscriptRun, TextFilesJoinTheLesson) {
  TTempSite site;
  site.AddSystemLesson("QELTEXT.TXT");
  site.AddFixture("MAIN.TXT");
  site.AddFixture("EXTRA.TXT");
  const TRunResult run = site.Run({"-MERO", site.Dir().string(), "main", "-x"}, "\n\n\n\n\n");
  EXPECT_EQ(run.kind, ProgramEnd::Kind::Normal) << run.message;
  // :INTRO includes a label of EXTRA; :GOODBYE comes from EXTRA.
  EXPECT_NE(run.transcript.find("Main file. Text from the extra file."), std::string::npos)
      << run.transcript;
  EXPECT_NE(run.transcript.find("Good-bye from the extra file."), std::string::npos);
}

TEST(TranscriptRun, InstructionsFromTheSystemExerciseWithoutTheHelpExercise) {
  // Without ZUVERID the offer is made when :_PagingIBM is in an exercise open
  // at that point (the system exercise); the lesson's own is opened too late.
  const struct {
    const char* qeltextExtra;
    bool offered;
  } cases[] = {
      {":_PagingIBM\nOur own instructions.\n", true},
      {"", false},
  };
  for (const auto& c : cases) {
    TTempSite site;
    site.Write("QELTEXT.TXT", std::string(":_TORVA\nAbout.\n") + c.qeltextExtra);
    site.Write("OWN.TXT", ":_PagingIBM\nToo late.\n:INTRO\nHi.\n:INTRO.NQ\nGOODBYE\n");
    const TRunResult run = site.Run({"OWN"}, "i\n\n\n\n\n\n");
    EXPECT_EQ(run.transcript.find("Press I and Enter for Instructions") != std::string::npos,
              c.offered);
    EXPECT_EQ(run.transcript.find("Our own instructions.") != std::string::npos, c.offered);
  }
}

TEST(TranscriptRun, MissingSystemExerciseIsANotice) {
  TTempSite site;
  site.AddFixture("LOOP.TXT");
  const TRunResult run = site.Run({"LOOP"}, "");
  EXPECT_EQ(run.kind, ProgramEnd::Kind::Notice);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.message,
            "QELTEXT.MTX not found. Please log to the drive where the exercise is located (e.g., "
            "A:) and try again.");
}

TEST(TranscriptRun, MissingExerciseIsFatal) {
  TTempSite site;
  site.AddSystemLesson("QELTEXT.TXT");
  const TRunResult run = site.Run({"NOSUCH"}, "");
  EXPECT_EQ(run.kind, ProgramEnd::Kind::Fatal);
  EXPECT_NE(run.message.find("Could not find 'NOSUCH"), std::string::npos) << run.message;
}

}  // namespace
}  // namespace mero::console_test
