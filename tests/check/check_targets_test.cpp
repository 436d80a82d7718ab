// Every way on from a label is followed: a target that does not exist is an
// error at the line that names it (next labels, sub-questions, try limits,
// option keys, inclusions, hypertext, :TEXTFILES), and so are the ends a run
// cannot take (:RETURN at the top, QSET outside a set). Ways that are sound
// (a sub-lesson going back, NONE, LOOP, GOODBYE) give nothing.
#include "check_fixture.h"

namespace mero::testing {
namespace {

TEST_F(CheckTest, MissingTargetsAreErrorsAtTheLineThatNamesThem) {
  const TLineCase cases[] = {
      {"next label", ":Q1\nx\n:Q1.Y\n:Q1.N\n:Q1.NQ\nGOODBYE|Q9X\n", 10, ":Q9X does not exist"},
      {"sub-question", ":Q1\nx\n:Q1.Y\n:Q1.SQ\nSUBX\n:Q1.NQ\nGOODBYE\n", 9, ":SUBX does not exist"},
      {"try limit", ":Q1\nx\n:Q1.CHOICES\nA:=A\n:Q1.A!\n:Q1.LIMITTRIES\n2\nQ7X\n:Q1.NQ\nGOODBYE\n", 12, ":Q7X does not exist"},
      {"option key", ":Q1\nx\n:Q1.OPTIONS\n~K~ey|:KX\n:Q1.NQ\nGOODBYE\n", 8, ":KX does not exist"},
      {"inclusion in an included label", ":Q1\nSee|:DEF\n:Q1.NQ\nGOODBYE\n:DEF\nfirst line\nsecond|:NOPE\n", 11,
       "label :NOPE does not exist"},
      {"hypertext target", ":Q1\nSee|:DEF\n:Q1.NQ\nGOODBYE\n:DEF\nthe word\n:DEF.HL\nWORD|:DEFX\n", 12,
       "label :DEFX does not exist"},
      {"phrase named like its label", ":Q1\nSee|:DEF\n:Q1.NQ\nGOODBYE\n:DEF\nthe word\n:DEF.HL\nWORD\n", 12,
       "label :WORD does not exist"},
      {"spaces beside a bar", ":Q1\nx\n:Q1.Y\n:Q1.N\n:Q1.NQ\nGOODBYE | GOODBYE\n", 10,
       "\": GOODBYE\" (the spaces of the list belong to the label) does not exist"},
      {"labels written with commas", ":Q1\nx\n:Q1.Y\n:Q1.N\n:Q1.NQ\nQ2, GOODBYE\n:Q2\ntwo\n:Q2.NQ\nGOODBYE\n", 10,
       ":Q2, GOODBYE does not exist: a run that goes there stops with \"TAVO expects another question or GOODBYE after "
       "this question.\"; to give each answer its own label, separate the labels with bars: Q2|GOODBYE"},
      {"sub-questions written with spaces", ":Q1\nx\n:Q1.Y\n:Q1.N\n:Q1.SQ\nS1 S2\n:Q1.NQ\nGOODBYE\n:S1\na\n:S2\nb\n", 10,
       "separate the labels with bars: S1|S2"},
      {"set member", ":Q1\nx\n:Q1.NQ\nS[Q2,Q3],GOODBYE\n:Q2\ntwo\n", 8, ":Q3 does not exist"},
      {"QSET outside a set", ":Q1\nx\n:Q1.NQ\nQSET\n", 8, "a branch to QSET outside a question set"},
      {"RETURN written at the top", ":Q1\nx\n:Q1.NQ\nRETURN\n", 8, ":Q1 goes on to RETURN at the top of the lesson"},
      {"top-level end", ":Q1\nA page\n", 5, ":Q1 has no way on: it has no .NQ, and there is no :Q2"},
      {"a next label short of the answers", ":Q1\nx\n:Q1.A!\n:Q1.B\n:Q1.C\n:Q1.NQ\nGOODBYE|GOODBYE\n", 5,
       ":Q1 has no way on: :Q1.NQ names no label for some of its answers, and there is no :Q2"},
      {":TEXTFILES", ":Q1\nx\n:Q1.NQ\nGOODBYE\n:TEXTFILES\nNOFILE\n", 10, "Could not find 'NOFILE'"},
  };
  ExpectAtLines(cases, "error");
}

// RETURN as a sub-question is run as a label: one error, with what to write
// instead, and no talk of it going on to another response's sub-question.
TEST_F(CheckTest, ASubQuestionNamedReturnIsOneError) {
  EXPECT_EQ(CheckText(Lesson(":Q1\nHow many?\n:Q1.NC\n1|5\n:Q1.3!\n:Q1.2\n:Q1.REPEAT\n2\n:Q1.SQ\nRETURN\n"
                             ":Q1.NQ\nGOODBYE\n")),
            std::vector<std::string>{"LESSON.TXT:14: error: :RETURN does not exist: the run shows nothing for the "
                                     "sub-lesson and goes on as if there were none; write NONE for a response without a "
                                     "sub-question"});
}

// The questions a set asks hand on its labels in turn: a misspelt member or
// exit is one error, at the set expression, not one more at each question.
TEST_F(CheckTest, ATypoInASetIsReportedOnceWhereTheSetIsWritten) {
  const std::string questions = ":Q2\ntwo\n:Q2.Y\n:Q2.N\n:Q3\nthree\n:Q3.Y\n:Q3.N\n";  // 9..16
  EXPECT_EQ(CheckText(Lesson(":Q1\nx\n:Q1.NQ\nS[Q2,Q3,Q4X],GOODBYE\n" + questions)),
            std::vector<std::string>{"LESSON.TXT:8: error: :Q4X does not exist: a run that goes there shows nothing for it"});
  const std::vector<std::string> exit = CheckText(Lesson(":Q1\nx\n:Q1.NQ\nR[Q2...Q3],GOODBY\n" + questions));
  ASSERT_EQ(exit.size(), 1u) << Joined(exit);
  EXPECT_TRUE(HasFinding(exit, "LESSON.TXT:8: error: :GOODBY does not exist")) << Joined(exit);
}

// A set asks what its count says: in listed order only the first labels,
// and a count past its labels finishes the lesson instead of going on to
// the exit label. A set without an exit label never starts.
TEST_F(CheckTest, ASetIsFollowedAsFarAsItsCountGoes) {
  const std::string pages = ":Q2\ntwo\n:Q3\nthree\n:Q9\nnine\n:Q9.NQ\nGOODBYE\n";  // 9..16
  EXPECT_EQ(CheckText(Lesson(":Q1\nx\n:Q1.NQ\nS[Q2,Q3],Q9,1\n" + pages)),
            std::vector<std::string>{"LESSON.TXT:11: warning: no path from :INTRO reaches :Q3"});
  EXPECT_EQ(CheckText(Lesson(":Q1\nx\n:Q1.NQ\nR[Q2...Q3],Q9,5\n" + pages)),
            (std::vector<std::string>{"LESSON.TXT:8: warning: the set asks 5 questions but lists 2 labels: after them "
                                      "the run finishes the lesson and never goes on to :Q9",
                                      "LESSON.TXT:13: warning: no path from :INTRO reaches :Q9"}));
  const std::vector<std::string> found = CheckText(Lesson(":Q1\nx\n:Q1.NQ\nR[Q2...Q3]\n" + pages));
  EXPECT_TRUE(HasFinding(found, "LESSON.TXT:8: error: the set has no exit label")) << Joined(found);
  EXPECT_TRUE(HasFinding(found, "LESSON.TXT:9: warning: no path from :INTRO reaches :Q2")) << Joined(found);
}

// A missing label's page is empty, so a run shows nothing and goes on to the
// label's default next label, as from a text page: the error says where, and
// what the run reaches from there is checked, not reported as unreached.
TEST_F(CheckTest, AMissingTargetSaysWhereTheRunGoesOn) {
  EXPECT_EQ(CheckText(Lesson(":Q1\nx\n:Q1.NQ\nQ6\n:Q7\nSeven\n:Q7.NQ\nQ8X\n")),
            (std::vector<std::string>{
                "LESSON.TXT:8: error: :Q6 does not exist: a run that goes there shows nothing for it and goes on to :Q7",
                "LESSON.TXT:12: error: :Q8X does not exist: a run that goes there "
                "stops with \"TAVO expects another question or GOODBYE after this question.\""}));
  EXPECT_TRUE(HasFinding(CheckText(Lesson(":Q1\nx\n:Q1.Y\n:Q1.SQ\nSUB1\n:Q1.NQ\nGOODBYE\n:Q1.N\n:SUB1\nx\n:SUB1.NQ\nNOPE\n")),
                         "LESSON.TXT:16: error: :NOPE does not exist: a run that goes there shows nothing for it, and the "
                         "sub-lesson returns"));
}

// Line 2 of .LIMITTRIES is read as written, and a run goes to that label in
// capitals, its tags and its default next label with it; only GOODBYE in
// small letters is no end: the run shows its page and stops after it.
TEST_F(CheckTest, ATryLimitLabelInSmallLettersIsTheLabelInCapitals) {
  const std::string q1 = ":Q1\nx\n:Q1.CHOICES\nA:=A\n:Q1.A!\n:Q1.LIMITTRIES\n2\n";  // 5..11
  EXPECT_EQ(CheckText(Lesson(q1 + "q2\n:Q2\ntwo\n:Q2.Y!\n:Q2.N\n:Q2.NQ\nGOODBYE\n")), std::vector<std::string>{});
  EXPECT_EQ(CheckText(Lesson(q1 + "q1\n:Q1.NQ\nGOODBYE\n")), std::vector<std::string>{});
  EXPECT_TRUE(HasFinding(CheckText(Lesson(q1 + "goodbye\n:Q1.NQ\nGOODBYE\n")), "LESSON.TXT:15: error: :goodbye has no way on"));
}

// A branch that names <RESPONSE> goes where the answer says: after a number
// or choice question it is followed once for each answer (the number, the
// button's caption in capitals), so only the labels no answer finds are
// errors; after a typed answer it cannot be followed, and says so once.
TEST_F(CheckTest, ABranchNamedByTheAnswerIsFollowedForEachAnswer) {
  EXPECT_EQ(CheckText(Lesson(":Q1\nHow many?\n:Q1.NC\n1|3\n:Q1.NQ\nR<RESPONSE>\n"  // 5..10
                             ":R1\none\n:R1.NQ\nQ2\n:R2\ntwo\n:R2.NQ\nQ2\n"       // 11..18
                             ":Q2\nx\n:Q2.Y!\n:Q2.N\n:Q2.NQ\nA<response>\n:AYES\nyes\n:AYES.NQ\nGOODBYE\n")),
            (std::vector<std::string>{
                "LESSON.TXT:10: error: :R3 does not exist: a run that goes there stops with \"TAVO expects another "
                "question or GOODBYE after this question.\"",
                "LESSON.TXT:24: error: :ANO does not exist: a run that goes there stops with \"TAVO expects another "
                "question or GOODBYE after this question.\""}));
  EXPECT_EQ(CheckText(Lesson(":Q1\nColour?\n:Q1.CHOICES\nX:=\n:Q1.X\n:Q1.NQ\nC<RESPONSE>\n:CRED\nred\n")),
            (std::vector<std::string>{
                "LESSON.TXT:11: warning: the branch C<RESPONSE> depends on the answer the student types (<RESPONSE>), "
                "which the check cannot know, so the labels it may lead to are not followed; a branch can name labels "
                "by <RESPONSE> after choice and number questions",
                "LESSON.TXT:12: warning: no path from :INTRO reaches :CRED"}));
}

TEST_F(CheckTest, TheIntroductionGoesOnToQ1) {
  EXPECT_TRUE(HasFinding(CheckText(":INTRO\nHi\n:GOODBYE\nbye\n"), "LESSON.TXT:1: error: :Q1 does not exist"));
  // Without :INTRO a run still starts there and goes on to :Q1.
  EXPECT_EQ(CheckText(":Q1\nx\n:Q1.NQ\nGOODBYE\n:Q5\nnever\n:GOODBYE\nbye\n"),
            std::vector<std::string>{
                "LESSON.TXT:5: warning: no path from :Q1 (there is no :INTRO, so a run starts there) reaches :Q5"});
}

// A file with neither :INTRO nor :Q1 is a part of a lesson, except when it is
// plainly a lesson of its own (no labels at all, or front matter): a run of
// it stops after the opening screens.
TEST_F(CheckTest, ALessonWithNeitherIntroNorQ1IsAnError) {
  const std::string stops = "a run starts at :INTRO, and without it at :Q1, so it stops after the opening screens";
  for (const char* text : {"", "* a comment only\n", "\n\nsome text before any label\n"}) {
    EXPECT_TRUE(HasFinding(CheckText(text), "LESSON.TXT: error: the exercise has no labels", {stops})) << text;
  }
  EXPECT_TRUE(HasFinding(CheckText(":ExerciseName\nRAIN\n:START\nHi\n:START.NQ\nGOODBYE\n:GOODBYE\nbye\n"),
                         "LESSON.TXT: error: the lesson has neither :INTRO nor :Q1", {stops, "name its first page :INTRO"}));
  // A part of a lesson gives nothing.
  EXPECT_EQ(CheckText(":RAINDEF\nWater falling from the clouds.\n"), std::vector<std::string>{});
}

TEST_F(CheckTest, SoundWaysOnGiveNothing) {
  const std::vector<std::string> found = CheckText(Lesson(
      ":Q1\nx\n:Q1.Y!\n:Q1.N\n:Q1.REPEAT\nN\n:Q1-N\nA sub-question page\n:Q1.NQ\nQ2\n"  // 5..14
      ":Q2\nx\n:Q2.T\n:Q2.F\n:Q2.NQ\nNONE|R[Q3...Q4],GOODBYE\n"                           // 15..20
      ":Q3\nthree\n:Q4\nfour\n"));
  EXPECT_TRUE(found.empty()) << Joined(found);
}

TEST_F(CheckTest, FilesOfTheLessonAreCheckedToo) {
  Write("PART.TXT", ":Q2\nIn the part\n:Q2.NQ\nQ9X\n:Q5\nnever\n");
  const std::vector<std::string> found = CheckText(Lesson(":Q1\nx\n:Q1.NQ\nQ2\n:TEXTFILES\nPART\n"));
  EXPECT_EQ(found, (std::vector<std::string>{"PART.TXT:4: error: :Q9X does not exist: a run that goes there"
                                             " stops with \"TAVO expects another question or GOODBYE after this question.\"",
                                             "PART.TXT:5: warning: no path from :INTRO reaches :Q5"}));
}

// A part of the lesson given only compiled: its findings name that file,
// without a line, not the lesson.
TEST_F(CheckTest, FindingsInACompiledPartWithoutItsTextNameThatFile) {
  Write("PART.TXT", ":Q2\nIn the part\n:Q2.NQ\nRETURN\n");
  Check("PART.TXT");  // compiles it
  std::filesystem::remove(dir.Path("PART.TXT"));
  const std::vector<std::string> found = CheckText(Lesson(":Q1\nx\n:Q1.NQ\nQ2\n:TEXTFILES\nPART\n"));
  ASSERT_EQ(found.size(), 1u) << Joined(found);
  EXPECT_EQ(found[0].rfind("PART.MTX: error: :Q2 goes on to RETURN at the top of the lesson", 0), 0u) << found[0];
}

// A compiled file that counts as up to date but was made from an earlier
// text: the findings are about the lesson a run reads, at the lines of the
// text for each label's name.
TEST_F(CheckTest, FindingsTakeTheTextsLinesWhenTheCompiledFileIsOlderThanItsText) {
  Write("LESSON.TXT", ":INTRO\nHi\n:INTRO.NQ\nQ1\n:Q1\nx\n:Q1.NQ\nQ9X\n:GOODBYE\nbye\n");
  EXPECT_EQ(Check("LESSON.TXT").size(), 1u);  // compiles it
  // A label more in the middle, the time stamps equal: the compiled file stays.
  dir.Write("LESSON.TXT", ":INTRO\r\nHi\r\n:INTRO.NQ\r\nQ1\r\n:NOTE\r\nA note\r\n:Q1\r\nx\r\n:Q1.NQ\r\nQ9X\r\n"
                          ":GOODBYE\r\nbye\r\n");
  dir.Touch("LESSON.TXT", -100);
  dir.Touch("LESSON.MTX", -100);
  EXPECT_EQ(Check("LESSON.TXT"), std::vector<std::string>{
                                     "LESSON.TXT:10: error: :Q9X does not exist: a run that goes there"
                                     " stops with \"TAVO expects another question or GOODBYE after this question.\""});
}

// A site's own QELTEXT or ZUVERID must keep the labels the program shows by
// name: without one, every run shows the banner in that page's place.
TEST_F(CheckTest, ASitesSystemExerciseKeepsTheLabelsTheProgramShows) {
  EXPECT_EQ(Check("QELTEXT.TXT"), std::vector<std::string>{});
  std::string reworded = ReadLessonFile("QELTEXT.TXT");
  reworded.replace(reworded.find(":_Perform"), 9, ":_Results");
  Write("QELTEXT.TXT", reworded);
  EXPECT_EQ(Check("QELTEXT.TXT"), std::vector<std::string>{"QELTEXT.TXT: error: label :_Perform does not exist: the "
                                                           "results page shows \"Label \":_Perform\" not found.\""});
  Write("ZUVERID.TXT", ":_Paging\nHow to use the program.\n");
  EXPECT_TRUE(HasFinding(Check("ZUVERID.TXT"), "ZUVERID.TXT: error: label :_PagingIBM does not exist"));
}

}  // namespace
}  // namespace mero::testing
