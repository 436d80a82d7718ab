// Option keys on the console: added from a label, replaced and removed by
// title, run by "!" and their hot key; a key with a procedure is disabled
// while its procedure runs; one without shows its label.
#include <gtest/gtest.h>

#include "console/console_bench.h"
#include "engine/bridge.h"

namespace mero::console_test {
namespace {

using Titles = std::vector<std::string>;

TEST(OptionKeys, AddedFromALabelReplacedAndRemoved) {
  TConsoleBench bench;
  bench.Open(":GLOBAL.OPTIONS\nGlossary|:GLOSS\n~N~otes|:NOTES\n:GLOSS\nWords.\n");
  Bridge().AddOptionKeysFromLabel(":GLOBAL.OPTIONS");
  EXPECT_EQ(bench.Console().OptionKeyTitles(), (Titles{"~G~lossary", "~N~otes"}));
  Bridge().AddOptionKey("Glossary", ":OTHER", nullptr);  // same title: replaced, moved last
  EXPECT_EQ(bench.Console().OptionKeyTitles(), (Titles{"~N~otes", "~G~lossary"}));
  Bridge().AddOptionKey("~N~otes", "", nullptr);  // empty action, no procedure: removed
  EXPECT_EQ(bench.Console().OptionKeyTitles(), (Titles{"~G~lossary"}));
}

TEST(OptionKeys, KeyWithoutProcedureShowsItsLabelAndTheWaitGoesOn) {
  TConsoleBench bench("!g\n\n");
  bench.Open(":GLOSS\nA contract is a promise.\n:PAGE\nThe page.\n");
  Bridge().AddOptionKey("Glossary", ":GLOSS", nullptr);
  Bridge().ShowPage(":PAGE");
  const std::string out = bench.Output();
  EXPECT_NE(out.find("Option keys:  !G Glossary"), std::string::npos) << out;
  EXPECT_NE(out.find("A contract is a promise."), std::string::npos) << out;
  EXPECT_FALSE(bench.Console().InputEnded());
}

TEST(OptionKeys, ProcedureGetsTheActionAndItsKeyIsOffMeanwhile) {
  TConsoleBench bench("!h\n1\n");
  std::string action;
  Titles duringRun;
  TConsoleFrontEnd& console = bench.Console();
  Bridge().AddOptionKey("Help me", ":HELPME", [&](const std::string& a) {
    action = a;
    Bridge().OpenPage();
    Bridge().AddText("Inside.");
    Bridge().AskChoice("", "One|Two", 1, "");
    Bridge().RunPage();
    Bridge().ClosePage();
    duringRun = console.OptionKeyTitles();
  });
  Bridge().ShowPage("Outside.");
  EXPECT_EQ(action, ":HELPME");
  EXPECT_EQ(AnswerIndex(), 1);
  const std::string out = bench.Output();
  const auto inside = out.find("Inside.");
  ASSERT_NE(inside, std::string::npos) << out;
  // While the procedure ran, its key was not offered.
  const auto innerButtons = out.find("1) One", inside);
  ASSERT_NE(innerButtons, std::string::npos) << out;
  EXPECT_EQ(out.substr(inside, innerButtons - inside).find("Option keys:"), std::string::npos) << out;
  EXPECT_TRUE(duringRun == Titles{"~H~elp me"});
}

// Over a list, as on the desktop, the keys are offered and run; the list is
// shown again after the key's page and still answers.
TEST(OptionKeys, RunOverAListWhichIsShownAgain) {
  TConsoleBench bench("!g\n2\n");
  bench.Open(":GLOSS\nA contract is a promise.\n:PICK\nIntro\n@One\n@Two\n");
  Bridge().AddOptionKey("Glossary", ":GLOSS", nullptr);
  EXPECT_EQ(Bridge().RunListPicker(":PICK"), 2);
  const std::string out = bench.Output();
  const auto page = out.find("A contract is a promise.");
  ASSERT_NE(page, std::string::npos) << out;
  EXPECT_LT(out.find("Option keys:  !G Glossary"), page) << out;
  EXPECT_NE(out.find("  2. Two", page), std::string::npos) << out;
  EXPECT_EQ(out.find("Please give a number"), std::string::npos) << out;
}

}  // namespace
}  // namespace mero::console_test
