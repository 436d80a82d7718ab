// Visits made ahead by worker processes give the walk exactly its own
// findings: the same lines, in the same order, for lessons that use what a
// visit hands on to later ones (inclusions, hypertext lists, reports made
// once, sub-lessons, sets, branches by answer).
#include "check_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace mero::testing {
namespace {

// The findings with the workers set to `workers` (an empty text: as the
// lesson's size decides).
class CheckWorkersTest : public CheckTest {
 protected:
  void TearDown() override { unsetenv("MERO_CHECK_WORKERS"); }

  std::vector<std::string> CheckWith(const std::string& name, const char* workers) {
    if (workers[0] == '\0') {
      unsetenv("MERO_CHECK_WORKERS");
    } else {
      setenv("MERO_CHECK_WORKERS", workers, 1);
    }
    return Check(name);
  }

  // The lesson checked alone and with three workers gives the same lines.
  void ExpectSame(const std::string& name) {
    CheckWith(name, "0");  // compiled once, so that both checks find the same files
    const std::vector<std::string> alone = CheckWith(name, "0");
    const std::vector<std::string> ahead = CheckWith(name, "3");
    EXPECT_EQ(ahead, alone) << name << "\n" << Joined(alone);
  }

  void CopyFixture(const std::string& name) {
    std::ifstream in(std::string(MERO_FIXTURES) + "/check/" + name, std::ios::binary);
    dir.Write(name, std::string(std::istreambuf_iterator<char>(in), {}));
  }
};

TEST_F(CheckWorkersTest, AheadGivesTheWalksOwnFindings) {
  // Two glossaries name one phrase with different targets (the later
  // loaded wins), a missing label named from two places and reached twice,
  // a branch by the typed answer, a sub-question also asked at the top,
  // a set, a list question, an option key, a label spelled in small
  // letters, unread tags and pages with no way on.
  Write("LESSON.TXT",
        ":INTRO\nSee <:G1> and <:G2>.\n:INTRO.NQ\nQ1\n"
        ":G1\nThe word sea.\n:G1.HL\nSEA|:D1\n:G2\nThe word sea again.\n:G2.HL\nSEA|:D2\n"
        ":D1\nFirst sense.\n:D2\nSecond sense, <:GONE>.\n"
        ":Q1\nWet? <:G2>\n:Q1.Y!\nYes <:G1>\n:Q1.N\nNo\n:Q1.SQ\nQ1-N|NONE\n:Q1.NQ\nq2|Q9\n"
        ":Q1-N\nThink again.\n:Q1-N.NQ\nQ1-N2\n"
        ":Q2\nType it.\n:Q2.CHOICES\nA:=SEA\nB:=LAKE\n:Q2.A!\nRight\n:Q2.B\nNo\n:Q2.HNT\nA hint\n"
        ":Q2.NQ\n<RESPONSE>|Q3\n"
        ":Q3\nPick.\n:Q3.OPTIONS\nHelp|Q1-N\n:Q3.Y\n:Q3.N\n:Q3.NQ\nR[Q4...Q6],Q7\n"
        ":Q4\nfour\n:Q5\nfive\n:Q6\nsix <:MISSING>\n"
        ":Q7\nLook them up.\n:Q7.LIST\n@Sea\n@Lake\n:Q7.HYPERTEXT\n:Q7.Y\n:Q7.NQ\nQ1-N\n"
        ":SEA\nSea.\n:SEA.NQ\nQ3\n:LAKE\nLake.\n:LAKE.NQ\nQ3\n:LONELY\nNobody comes here.\n"
        ":GOODBYE\nBye.\n");
  ExpectSame("LESSON.TXT");
  // The glossaries the pages loaded give the word list's Sea a target; Lake has none.
  const std::vector<std::string> found = CheckWith("LESSON.TXT", "3");
  EXPECT_FALSE(HasFinding(found, "LESSON.TXT:", {"no hypertext phrase matches \"Sea\""})) << Joined(found);
  EXPECT_TRUE(HasFinding(found, "LESSON.TXT:", {"no hypertext phrase matches \"Lake\""})) << Joined(found);
}

// :PP is visited first inside :Q3's sub-lesson, then at the top from :Q2,
// whose page loads G1 in between. The replay of the second visit leaves out
// what only a first visit does, but the glossary :PP's own page loads must
// load again: Sea is then G2's, and its list names :X2.
TEST_F(CheckWorkersTest, ALabelVisitedAgainLoadsItsPagesGlossaryAgain) {
  Write("LESSON.TXT",
        ":INTRO\nHi\n:INTRO.NQ\nQ3\n"
        ":G1\nOne.\n:G1.HL\nSEA|First <:X1>\n:G2\nTwo.\n:G2.HL\nSEA|Second <:X2>\n"
        ":PP\nWet? <:G2>\n:PP.Y!\nYes <:G2>\n:PP.N\nNo\n:PP.NQ\nRETURN\n"
        ":Q3\nAsk\n:Q3.Y!\n:Q3.N\n:Q3.SQ\nPP|NONE\n:Q3.NQ\nQ5\n"
        ":Q5\nOn\n:Q5.Y!\n:Q5.N\n:Q5.NQ\nQ2|Q4\n"
        ":Q2\nPage <:G1>\n:Q2.NQ\nPP\n"
        ":Q4\nLook it up.\n:Q4.LIST\n@Sea\n:Q4.HYPERTEXT\n:Q4.Y\n:Q4.NQ\nGOODBYE\n"
        ":GOODBYE\nBye.\n");
  ExpectSame("LESSON.TXT");
  const std::vector<std::string> found = CheckWith("LESSON.TXT", "3");
  EXPECT_TRUE(HasFinding(found, "LESSON.TXT:42: error: label :X2 does not exist")) << Joined(found);
}

// :Q5 is asked in two sets; a worker visits it in both, first in the set of
// :LONELY (written first, never reached). The walk meets :Q5 only in :Q3's
// set, so the record of that visit must hold what a first visit reports: the
// feedback of Yes includes a label that is not there.
TEST_F(CheckWorkersTest, ALabelAskedInTwoSetsIsVisitedFirstInEach) {
  Write("LESSON.TXT",
        ":LONELY\nNobody comes here.\n:LONELY.NQ\nS[Q5,Q8],Q9\n"
        ":INTRO\nHi.\n:INTRO.NQ\nQ3\n"
        ":Q3\nPick.\n:Q3.Y!\n:Q3.N\n:Q3.NQ\nR[Q4...Q6],GOODBYE\n"
        ":Q4\nfour\n:Q5\nFive?\n:Q5.Y!\nYes <:GONE>\n:Q5.N\nNo\n:Q6\nsix\n:Q8\neight\n:Q9\nnine\n"
        ":GOODBYE\nBye.\n");
  CheckWith("LESSON.TXT", "0");
  const std::vector<std::string> alone = CheckWith("LESSON.TXT", "0");
  EXPECT_TRUE(HasFinding(alone, "LESSON.TXT:20: error: label :GONE does not exist")) << Joined(alone);
  for (const char* workers : {"1", "3"}) EXPECT_EQ(CheckWith("LESSON.TXT", workers), alone) << workers;
}

TEST_F(CheckWorkersTest, TheTeachersLessonsAndTheDemo) {
  for (const char* name : {"SCIQUIZ.TXT", "SCIEXTRA.TXT", "MATHS.TXT", "GEO.TXT", "VOLCANO.TXT", "VOLCGLOS.TXT",
                           "FIRSTAID.TXT", "AIDWORDS.TXT"}) {
    CopyFixture(name);
  }
  for (const char* name : {"SCIQUIZ.TXT", "MATHS.TXT", "GEO.TXT", "VOLCANO.TXT", "FIRSTAID.TXT"}) ExpectSame(name);
  Write("DEMO.TXT", ReadLessonFile("DEMO.TXT"));
  ExpectSame("DEMO.TXT");
}

// A chain of questions large enough for the workers to start on their own.
TEST_F(CheckWorkersTest, ALargeLessonIsVisitedAheadAsItsSizeDecides) {
  std::string text = ":INTRO\nWelcome.\n:INTRO.NQ\nQ1\n";
  const int questions = 4200;  // five labels each: over 20,000 labels
  for (int q = 1; q <= questions; ++q) {
    const std::string n = ":Q" + std::to_string(q);
    text += n + "\nQuestion " + std::to_string(q) + "?\n" + n + ".Y!\nRight.\n" + n + ".N\n\n" + n +
            ".END\nOn we go\n" + n + "-N\nA sub-question page.\n";
    // Now and then a branch to a label that is not there.
    if (q % 1000 == 0) text += n + ".NQ\nQ" + std::to_string(q + 1) + "|NOWHERE\n";
  }
  text += ":GOODBYE\nBye.\n";
  Write("BIG.TXT", text);
  CheckWith("BIG.TXT", "0");
  const std::vector<std::string> alone = CheckWith("BIG.TXT", "0");
  EXPECT_EQ(CheckWith("BIG.TXT", ""), alone);
  // Four branches to NOWHERE, and the last question has no way on.
  EXPECT_EQ(ErrorsOf(alone).size(), 5u) << Joined(alone);
}

}  // namespace
}  // namespace mero::testing
