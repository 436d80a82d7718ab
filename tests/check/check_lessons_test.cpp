// Whole lessons as teachers write them (tests/fixtures/check/): the check
// finds exactly the mistakes they hold, each at the line that holds it, and
// nothing about the parts that are sound. Every finding here was borne out
// by a run of the lesson in the console.
#include <fstream>
#include <iterator>

#include "check_fixture.h"

namespace mero::testing {
namespace {

struct TExpected {
  const char* at;    // "FILE:LINE: error" or "FILE:LINE: warning"
  const char* text;  // a part of the finding
};

class CheckLessonsTest : public CheckTest {
 protected:
  void Copy(const std::string& name) {
    std::ifstream in(std::string(MERO_FIXTURES) + "/check/" + name, std::ios::binary);
    Write(name, std::string(std::istreambuf_iterator<char>(in), {}));
  }

  void ExpectFindings(const std::string& lesson, const std::vector<TExpected>& expected) {
    const std::vector<std::string> found = Check(lesson);
    ASSERT_EQ(found.size(), expected.size()) << Joined(found);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_TRUE(HasFinding({found[i]}, std::string(expected[i].at) + ": ", {expected[i].text}))
          << "expected " << expected[i].at << ": ..." << expected[i].text << "...\n got " << found[i];
    }
  }
};

TEST_F(CheckLessonsTest, AScienceQuizInTwoFiles) {
  Copy("SCIQUIZ.TXT");
  Copy("SCIEXTRA.TXT");
  ExpectFindings("SCIQUIZ.TXT",
                 {
                     {"SCIQUIZ.TXT:52: warning", "PROGRESSIVERESPONSE item 1 (<:Q2TRY1>) gets a window title"},
                     {"SCIQUIZ.TXT:52: warning", "PROGRESSIVERESPONSE item 2 (<:Q2TRY2>) gets a window title"},
                     {"SCIQUIZ.TXT:84: warning", "choose-all question :Q5 is never recorded"},
                     {"SCIQUIZ.TXT:95: warning", ":Q5.2S! is the 1st S tag of :Q5, so a run shows it for choice 1"},
                     {"SCIQUIZ.TXT:101: warning", ":Q5.4P! is the 2nd P tag of :Q5, so a run shows it for choice 2"},
                     // The tags of the second :Q9 join the first: Yes, No, Yes, No.
                     {"SCIQUIZ.TXT:119: warning", "responses Y and Y of :Q9"},
                     {"SCIQUIZ.TXT:119: warning", "responses N and N of :Q9"},
                     {"SCIQUIZ.TXT:142: error", ":Q14X does not exist"},
                     {"SCIQUIZ.TXT:153: warning", "no path from :INTRO reaches :Q14"},
                     {"SCIQUIZ.TXT:182: error", "the sub-question :WHYQ16 of :Q16 leads back into itself"},
                     {"SCIQUIZ.TXT:194: error", "answer \"snow\" to :Q17 matched no response, expected I"},
                     // :Q17 is reached at the top and, through the loop, inside a sub-lesson.
                     {"SCIQUIZ.TXT:203: error", ":GOODBY does not exist"},
                     {"SCIEXTRA.TXT:4: error", ":REVIEW has no way on"},
                     {"SCIEXTRA.TXT:6: warning", "label :Q9 is defined again"},
                     {"SCIEXTRA.TXT:8: warning", ":Q9.Y is a second tag of response Y"},
                     {"SCIEXTRA.TXT:9: warning", ":Q9.N! is a second tag of response N"},
                     {"SCIEXTRA.TXT:10: warning", "no path from :INTRO reaches :OLDPAGE"},
                 });
}

TEST_F(CheckLessonsTest, ATimesTablesDrill) {
  Copy("MATHS.TXT");
  ExpectFindings("MATHS.TXT",
                 {
                     {"MATHS.TXT:15: warning", "Alt-G is the desktop's Go Back key"},
                     {"MATHS.TXT:29: error", "answer \" 21 \" to :Q1 matched no response, expected R"},
                     {"MATHS.TXT:37: warning", "\"^0+\" at the end of a word or phrase"},
                     {"MATHS.TXT:48: warning", "responses 56 and 54 of :Q2 are kept in the class statistics as \"5\""},
                     {"MATHS.TXT:65: warning", "the range 1 to 10 has ten numbers"},
                     {"MATHS.TXT:73: error", ":M4 does not exist"},
                     {"MATHS.TXT:117: error", ":Q6X does not exist: a run that goes there stops with"},
                     {"MATHS.TXT:129: error", ":NINEHELP does not exist"},
                     {"MATHS.TXT:132: error", ":SLOWDOWN has no way on"},
                     {"MATHS.TXT:134: warning", "no path from :INTRO reaches :NINEHLP"},
                 });
}

TEST_F(CheckLessonsTest, AGeographyQuizOfBranches) {
  Copy("GEO.TXT");
  ExpectFindings("GEO.TXT",
                 {
                     {"GEO.TXT:80: warning", "its tries show \"^TNO\", \"WATER ALWAYS RUNS DOWN.\""},
                     // With .CHOICES the numbered tags of :Q6 are no choices.
                     {"GEO.TXT:89: warning", "a run never reads :Q6.1"},
                     {"GEO.TXT:90: warning", "a run never reads :Q6.2"},
                     {"GEO.TXT:91: warning", "a run never reads :Q6.3"},
                     {"GEO.TXT:136: warning", "GOODBYE does not end the lesson from a sub-lesson (:DELTAHELP"},
                 });
}

// Tasks, option keys, lesson variables, a title page with one author, words
// kept in a second file, a try limit with its message, .MORE, .END, a
// choose-all question and a list with captions of its own.
TEST_F(CheckLessonsTest, AVolcanoLessonWithTasksAndAGlossary) {
  Copy("VOLCANO.TXT");
  Copy("VOLCGLOS.TXT");
  ExpectFindings("VOLCANO.TXT",
                 {
                     {"VOLCANO.TXT:15: warning", "Alt-G is the desktop's Go Back key"},
                     {"VOLCANO.TXT:16: warning", "Alt-F opens the desktop's File menu"},
                     {"VOLCANO.TXT:19: warning", "hypertext phrase \"LAVA\" shows the text \"DEF_LAVA\" itself"},
                     {"VOLCANO.TXT:20: error", "label :DEF_CRATR does not exist"},
                     {"VOLCANO.TXT:22: error", "The label :SAFETY.Groups does not exist."},
                     {"VOLCANO.TXT:26: error", "the group Q9 of task :ROCKS names :Q9, which does not exist"},
                     {"VOLCANO.TXT:30: warning", "<AUTHOR> shows the word AUTHOR"},
                     {"VOLCANO.TXT:69: warning", "the button T of :Q5 reads \"Yes, very\" too"},
                     {"VOLCANO.TXT:70: warning", "the button F of :Q5 reads \"No, gentle\" too"},
                     {"VOLCANO.TXT:85: error", ":Q5X does not exist: a run that goes there stops"},
                     {"VOLCANO.TXT:93: warning", "GOODBYE does not end the lesson from a sub-lesson (:ROCKHELP"},
                     {"VOLCANO.TXT:100: warning", "choose-all question :Q6 is never recorded"},
                     {"VOLCANO.TXT:124: warning", ":Q6.4S! is the 3rd S tag of :Q6"},
                     {"VOLCANO.TXT:128: warning", "responses A and B of :Q7 are kept in the class statistics as \"A\""},
                     {"VOLCGLOS.TXT:8: warning", "no path from :INTRO reaches :DEF_LAVA"},
                     {"VOLCGLOS.TXT:10: warning", "no path from :INTRO reaches :DEF_CRATER"},
                 });
}

// Tasks written with spaces and small letters, a branch named by the answer
// (R<RESPONSE>), an option key's sub-lesson of two pages, a try limit going
// on to the next question, a choose-all question with a sub-question, a list
// longer than its responses and hypertext kept with an included label.
TEST_F(CheckLessonsTest, AFirstAidLessonWithBranchesByAnswer) {
  Copy("FIRSTAID.TXT");
  Copy("AIDWORDS.TXT");
  ExpectFindings("FIRSTAID.TXT",
                 {
                     {"FIRSTAID.TXT:21: warning", "the group Q5 of task :BLEEDING names :Q5, a choose-all question"},
                     {"FIRSTAID.TXT:24: warning", "no task of :CONCEPTS is named BURN"},
                     {"FIRSTAID.TXT:69: warning", ":Q3.LIMITMESSAGE is never shown: :Q3 has no .LIMITTRIES"},
                     {"FIRSTAID.TXT:93: warning", "choose-all question :Q5 is never recorded"},
                     {"FIRSTAID.TXT:123: warning", ":Q5-2, the sub-question of choice 2 of the choose-all question :Q5"},
                     {"FIRSTAID.TXT:133: warning", "the list has 4 items but :Q6 has 3 responses"},
                 });
}

}  // namespace
}  // namespace mero::testing
