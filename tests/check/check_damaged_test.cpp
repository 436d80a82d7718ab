// Lessons an editor or a slip of the hand has damaged (a bar inside a tag's
// name, a question whose own label line was lost) are checked like any
// other: findings at the lines that hold the cause, never a crash.
#include <cctype>

#include "check_fixture.h"

namespace mero::testing {
namespace {

TEST_F(CheckTest, DamagedTagNamesAndLostLabelLinesGiveFindingsAtTheirLines) {
  const TLineCase cases[] = {
      // The run splits the list of P tags at the bar: the page shows a
      // missing label for the first piece.
      {"a choose-all P tag whose name holds a bar",
       ":Q1\nWhich?\n:Q1.NC\n1|2\n:Q1.SHOWCHOICES\nyes\n:Q1.1P!x||y\n/Yes:\n:Q1.1\n rain.\n:Q1.2P\n/No:\n:Q1.2\n fog.\n"
       ":Q1.NQ\nGOODBYE\n",
       5, "label :Q1.1P!X does not exist"},
      {"a choose-all P tag whose name holds a bar after a P",
       ":Q1\nWhich?\n:Q1.NC\n1|2\n:Q1.SHOWCHOICES\nyes\n:Q1.1P\n/Yes:\n:Q1.1\n rain.\n:Q1.2P!x|yP\n/No:\n:Q1.2\n fog.\n"
       ":Q1.NQ\nGOODBYE\n",
       5, "label :Q1.2P!X does not exist"},
      // A free-response question's other tags are listed with bars too.
      {"a free-response tag whose name holds a bar",
       ":Q1\nName the gas.\n:Q1.CHOICES\nV:=STEAM\n:Q1.V!\n:Q1.ZZ|Y\ntext\n:Q1.NQ\nGOODBYE\n", 1, ""},
      // :Q1 is written only as its tags: the findings about the question go
      // to the first of them.
      {"a question whose label line is misspelt", ":Q10\nIs rain water?\n:Q1.Y!\nYes.\n:Q1.N\nNo.\n", 7,
       ":Q1 has no way on"},
  };
  for (const TLineCase& c : cases) {
    std::vector<std::string> found;
    ASSERT_NO_THROW(found = CheckText(Lesson(c.body))) << c.what;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_TRUE(found[i].rfind("LESSON.TXT:", 0) == 0 && std::isdigit(static_cast<unsigned char>(found[i][11])))
          << c.what << ": a finding without its line\n" << Joined(found);
    }
    if (!c.text.empty()) {
      EXPECT_TRUE(HasFinding(found, "LESSON.TXT:" + std::to_string(c.line) + ": ", {c.text}))
          << c.what << "\n" << Joined(found);
    }
  }
}

// A finding quotes the lesson's text: a control character in it (an escape
// sequence, a line end a damaged compiled file holds) is shown as '?', so
// one finding stays one line and nothing reaches the terminal as a command.
TEST_F(CheckTest, AFindingShowsTheControlCharactersItQuotes) {
  const std::vector<std::string> found =
      CheckText(Lesson(":Q1\nType\n:Q1.CHOICES\nA:=X\nB = \x1B[2J\x07\n:Q1.A\n:Q1.NQ\nGOODBYE\n"));
  ASSERT_EQ(found.size(), 1u) << Joined(found);
  EXPECT_EQ(found[0].rfind("LESSON.TXT:9: error: Error with label `:Q1.CHOICES'  Free response expression is in "
                           "unknown format.  B = ?[2J? ",
                           0),
            0u)
      << found[0];
  EXPECT_EQ(found[0].find_first_of("\x1B\x07"), std::string::npos) << found[0];
}

}  // namespace
}  // namespace mero::testing
