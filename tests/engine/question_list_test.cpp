// Questions answered from a .LIST picker, items beyond the responses, and the
// hypertext browser.
#include <gtest/gtest.h>

#include "engine/question_harness.h"

namespace mero::question_test {
namespace {

// Runs exercises whose answer comes from a picker and compares the bridge's transcript with the
// expected lines. The planets exercise offers three items but has only responses A and B, so one
// text serves a match, an item without a response and a picker left without a choice. Script
// entries must be queued before Run, because each picker result consumes one.
const std::string kPlanets =
    ":Q1\nWhich planet is closest to the sun?\n:Q1.LIST\nPick one:\n@Mercury\nSmall and hot.\n"
    "@Venus\nCloudy.\n@Pluto\n:Q1.A!\nMercury is right.\n:Q1.B\nVenus is second.\n:Q2\nDone.\n";

TEST(ListQuestion, ChosenItemIsTheResponse) {
  QuestionHarness h;
  h.Open(kPlanets);
  h.bridge.Answer({"pick 1"});
  h.Run(":Q1");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[picker] Which planet is closest to the sun?Pick one: "
            "{1. Mercury|2. Venus|3. Pluto}\n> pick 1\n[picker closed]\n[4] Mercury is right.\n"
            "@:Q2\n[5] Done.\n@:RETURN\n");
}

// Item 3 has no third response to match, so the engine reports it as not recognized and takes
// another pick; item 2 then matches B.
TEST(ListQuestion, ItemBeyondTheResponsesIsNoMatch) {
  QuestionHarness h;
  h.Open(kPlanets);
  h.bridge.Answer({"pick 3", "pick 2"});
  h.Run(":Q1");
  EXPECT_NE(h.bridge.transcript.find("> pick 3\n[picker closed]\n[4] \"3. PLUTO\" not recognized."),
            std::string::npos)
      << h.bridge.transcript;
  EXPECT_NE(h.bridge.transcript.find("> pick 2\n[picker closed]\n[4] Venus is second.\n@:Q2\n"),
            std::string::npos)
      << h.bridge.transcript;
}

// "leave" makes the bridge return 0 with no chosen text, and the engine falls back on B, the last
// response.
TEST(ListQuestion, LeavingThePickerGivesTheLastResponse) {
  QuestionHarness h;
  h.Open(kPlanets);
  h.bridge.Answer({"leave"});
  h.Run(":Q1");
  EXPECT_NE(h.bridge.transcript.find("> leave\n[picker closed]\n[4] Venus is second.\n"),
            std::string::npos)
      << h.bridge.transcript;
}

TEST(ListQuestion, HypertextBrowserShowsDefinitionsUntilLeft) {
  QuestionHarness h;
  h.Open(":Q1\nLook up some words.|:SKYWORDS\n:Q1.LIST\n@Orbit\n@Comet\n:Q1.HYPERTEXT\n"
         ":Q1.C\nWell explored.\n:SKYWORDS\n:SKYWORDS.HL\nORBIT|:DEFORBIT\n"
         ":DEFORBIT\nThe path around a star.\n");
  // Neither pick closes the picker: Orbit has a definition and opens a window on :DEFORBIT, Comet
  // has none and gets an info box. Only "leave" ends the browsing, and the question then goes on
  // with C, its only response.
  h.bridge.Answer({"pick 1", "pick 2", "leave"});
  h.Run(":Q1");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[picker] Look up some words. {Orbit|Comet}\n> pick 1\n[window 8] |:DEFORBIT\n"
            "> pick 2\n[info] No hypertext.\n> leave\n[busy] * Going back *\n[picker closed]\n"
            "[4] Well explored.\n@:RETURN\n");
}

}  // namespace
}  // namespace mero::question_test
