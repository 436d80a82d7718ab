// Tasks are checked as the concept reports at the end of a run read them:
// a task without its .Groups label, a bad range or a group naming a missing
// question is an error at its line; a group naming a question a run never
// records (a text page, a choose-all question, one worth no points) is a
// warning, as the group is never answered or counts only its other questions.
// Labels of a task that :CONCEPTS does not name are never read.
#include "check_fixture.h"

namespace mero::testing {
namespace {

// :INTRO, :Q1 (a choice worth points), :Q2 (choose-all, worth nothing itself), :Q3 (a text page),
// :Q4 (a choice worth nothing) on lines 1..25; the tasks follow from line 29.
std::string WithTasks(const std::string& tasks) {
  return ":INTRO\nHi\n:INTRO.NQ\nQ1\n"
         ":Q1\nRain?\n:Q1.Y!\n:Q1.N\n"
         ":Q2\nTick\n:Q2.NC\n1|2\n:Q2.SHOWCHOICES\n:Q2.1\n:Q2.2\n"
         ":Q3\nA page\n"
         ":Q4\nLiked it?\n:Q4.Y\n:Q4.N\n:Q4.NQ\nGOODBYE\n"
         ":GOODBYE\nbye\n"
         "* tasks\n\n\n" +
         tasks;
}

TEST_F(CheckTest, TasksAreCheckedAsTheirReportsReadThem) {
  EXPECT_EQ(CheckText(WithTasks(":CONCEPTS\nFacts | Views\nMore\n:FACTS.Groups\nq1|[Q2,Q3]|Q9\n:VIEWS.Groups\nQ4\n")),
            (std::vector<std::string>{
                "LESSON.TXT:31: error: The label :MORE.Groups does not exist. (the concept report at the end of the "
                "run stops the program)",
                "LESSON.TXT:33: warning: the group Q2|Q3 of task :FACTS names :Q2, a choose-all question, whose answers "
                "a run never records: the group is never answered, so no student gets it right",
                "LESSON.TXT:33: warning: the group Q2|Q3 of task :FACTS names :Q3, a text page, whose answers a run "
                "never records: the group is never answered, so no student gets it right",
                "LESSON.TXT:33: error: the group Q9 of task :FACTS names :Q9, which does not exist: the group can never "
                "be right",
                "LESSON.TXT:35: warning: the group Q4 of task :VIEWS names :Q4, a question worth no points (no response "
                "has a '!'), whose answers a run never records: the group is never answered, so no student gets it "
                "right"}));
  // With a question a run records beside it, the group counts only that one.
  const std::vector<std::string> mixed = CheckText(WithTasks(":CONCEPTS\nFacts\n:FACTS.Groups\n[Q1,Q3]\n"));
  EXPECT_EQ(mixed, (std::vector<std::string>{"LESSON.TXT:32: warning: the group Q1|Q3 of task :FACTS names :Q3, a text "
                                             "page, whose answers a run never records: the group counts only its other "
                                             "questions"}));
}

// A task's heading is the .detail label named after it; one named after no
// task (a misspelt name) is never read, and says which names the tasks have.
TEST_F(CheckTest, ADetailOfNoTaskIsNeverRead) {
  EXPECT_EQ(CheckText(WithTasks(":CONCEPTS\nFacts\n:FACTS.Groups\nQ1\n:FACTS.detail\n^TFacts\n:FACT.detail\n^TFact\n")),
            (std::vector<std::string>{"LESSON.TXT:35: warning: no task of :CONCEPTS is named FACT, so a run never reads "
                                      ":FACT.DETAIL; name the label after a task of :CONCEPTS"}));
}

}  // namespace
}  // namespace mero::testing
