// The program's own options and what is passed on to the engine.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace mero {
namespace {

using Args = std::vector<std::string>;

// The parser sorts one list of words into three places: the program's own options into fields,
// what the engine still needs into engineArgs, and the names to work on into exercises. The order
// of the remaining words is kept, since an engine switch may take its value from the word after
// it.
TEST(CommandLine, OwnOptionsAreTakenOutAndTheRestGoesToTheEngine) {
  TCommandLine cl;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"--seed", "42", "-mero", "C:\\SITE", "LESSON", "/x", "--console",
                                "-Q", "MORE.TXT", "--print", ":INTRO"},
                               cl, error));
  EXPECT_TRUE(cl.seedGiven);
  EXPECT_EQ(cl.seed, 42u);
  EXPECT_TRUE(cl.console);
  // Without --print-file the output name is "-", which is not the same as the empty name an
  // explicit "--print-file=" leaves.
  EXPECT_EQ(cl.printLabel, ":INTRO");
  EXPECT_EQ(cl.printFile, "-");
  EXPECT_EQ(cl.engineArgs, (Args{"-mero", "C:\\SITE", "LESSON", "/x", "-Q", "MORE.TXT"}));
  // -mero uses up C:\SITE as its directory and -Q is a switch, so neither they nor the directory
  // count as exercises. /x does count: only a leading dash marks a switch here.
  EXPECT_EQ(cl.exercises, (Args{"LESSON", "/x", "MORE.TXT"}));
}

// One TCommandLine goes through several parses, so each parse must start from cleared results. If
// check stayed set from the first call, the --report call would be refused as a second command,
// and the names would pile up as A, B, A, B.
TEST(CommandLine, TheAuthorsAndInstructorsOptions) {
  TCommandLine cl;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"--check", "A", "B"}, cl, error));
  EXPECT_TRUE(cl.check);
  EXPECT_EQ(cl.exercises, (Args{"A", "B"}));
  ASSERT_TRUE(ParseCommandLine({"--report", "A", "--csv", "B"}, cl, error));
  EXPECT_TRUE(cl.report);
  EXPECT_TRUE(cl.csv);
  EXPECT_EQ(cl.exercises, (Args{"A", "B"}));
  ASSERT_TRUE(ParseCommandLine({"--record-answers", "RUN.ANS", "A"}, cl, error));
  EXPECT_EQ(cl.recordAnswers, "RUN.ANS");
  EXPECT_EQ(cl.exercises, (Args{"A"}));
  EXPECT_FALSE(ParseCommandLine({"--record-answers"}, cl, error));
  EXPECT_EQ(error, "option --record-answers needs a value");
}

TEST(CommandLine, ValuesAfterAnEqualsSignAndWordsAfterTheEndOfOptions) {
  TCommandLine cl;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"--seed=7", "--print=:Q2", "--print-file=", "LESSON", "--", "--NAME"},
                               cl, error));
  EXPECT_EQ(cl.seed, 7u);
  EXPECT_EQ(cl.printLabel, ":Q2");
  // An empty value after the equals sign is accepted as given, whereas "--print-file" as the last
  // word would have no value at all.
  EXPECT_EQ(cl.printFile, "");
  // The "--" is dropped, and the word after it reaches the engine although it looks like an
  // unknown option.
  EXPECT_EQ(cl.engineArgs, (Args{"LESSON", "--NAME"}));
}

TEST(CommandLine, MalformedValuesAreRefused) {
  struct Case {
    Args args;
    std::string error;
  };
  // Each message is compared whole, so a change of wording in the parser has to be made here too.
  // The seed must fit 32 bits: 99999999999 is made of digits only but lies above 4294967295.
  const Case cases[] = {
      {{"--seed"}, "option --seed needs a value"},
      {{"--seed", "x1"}, "--seed needs a whole number from 0 to 4294967295, not 'x1'"},
      {{"--seed", "99999999999"}, "--seed needs a whole number from 0 to 4294967295, not '99999999999'"},
      {{"LESSON", "--print"}, "option --print needs a value"},
      {{"--read-records"}, "option --read-records needs a value"},
      {{"--bogus", "LESSON"}, "unknown option '--bogus'"},
      {{"LESSON", "--consol"}, "unknown option '--consol'"},
      {{"--colour=red"}, "unknown option '--colour=red'"},
      {{"--console=yes"}, "option '--console' takes no value"},
      // Alone they would start a lesson and write a run into the statistics.
      {{"--csv", "LESSON"}, "--csv goes with --report"},
      {{"--print-file", "OUT.TXT", "LESSON"}, "--print-file goes with --print"},
      // Only one of them would be done.
      {{"--check", "LESSON", "--report"}, "--check and --report are separate commands: give one of them"},
      {{"--compile", "--check", "LESSON"}, "--compile and --check are separate commands: give one of them"},
      {{"--print", ":Q1", "--read-records", "STUDENT.DAT"},
       "--print and --read-records are separate commands: give one of them"},
      {{"--check", "LESSON", "--record-answers", "A.TXT"}, "--record-answers goes with a run of the lesson, not with --check"},
      // Nothing to work on: the -MERO directory is no exercise.
      {{"--compile"}, "--compile needs the name of at least one exercise"},
      {{"--check", "-MERO", "SITE"}, "--check needs the name of at least one exercise"},
      {{"--report", "--csv"}, "--report needs the name of an exercise"},
      {{"--print", ":Q1", "-Q"}, "--print needs the name of an exercise"},
  };
  for (const auto& c : cases) {
    // Fresh results for each case, so that an error text left by the case before cannot make this
    // one pass.
    TCommandLine cl;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, cl, error)) << c.args[0];
    EXPECT_EQ(error, c.error);
  }
}

TEST(CommandLine, HelpListsEveryOptionAndTheRuleForSingleDashWords) {
  const std::string help = HelpText();
  for (const char* option : {"-MERO DIR", "--console", "--compile", "--seed N", "--print LABEL",
                             "--print-file FILE", "--read-records FILE", "--help", "--version"}) {
    // The two spaces in front and the one behind tie the match to an indented entry of the option
    // list; a mention within a sentence does not count.
    EXPECT_NE(help.find(std::string("  ") + option + " "), std::string::npos) << option;
  }
  EXPECT_NE(help.find("single '-'"), std::string::npos);
  EXPECT_NE(help.find("standard output"), std::string::npos);
}

// With no word after it, -MERO has no directory to take. It is still handed to the engine, and
// LESSON before it stays an exercise.
TEST(CommandLine, MeroAsTheLastParameterIsPassedOnAlone) {
  TCommandLine cl;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"LESSON", "-MERO"}, cl, error));
  EXPECT_EQ(cl.engineArgs, (Args{"LESSON", "-MERO"}));
  EXPECT_EQ(cl.exercises, (Args{"LESSON"}));
}

}  // namespace
}  // namespace mero
