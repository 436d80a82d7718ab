// The built program on a shared data directory: several runs of mero end at
// the same moment, and every run is in the .PET file, the usage log and the
// student file, one whole line each.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "build_config.h"
#include "platform/dos_clock.h"
#include "records/record_dump.h"
#include "records/temp_dir.h"

namespace mero {
namespace {

// Q1 is the only question and both answers lead on to GOODBYE, so a run records one first try: Y
// counts as right, N as wrong. The checks below tell the two kinds of run apart by that.
const char* kLesson =
    ":ExerciseName\r\nRUNS\r\n:ExerciseVersion\r\n2.0\r\n:title\r\nRuns\r\n"
    ":INTRO\r\nHello\r\n:Q1\r\nIs water wet?\r\n:Q1.Y!\r\nRight.\r\n:Q1.N\r\nNo.\r\n"
    ":Q1.NEXTQUESTION\r\nGOODBYE\r\n:GOODBYE\r\nBye.\r\n";

// Ben's entry carries the ID B7 and Anna's is empty, which is why only ben.in has an extra line
// for it.
const char* kStudents = ":Group RUNS\r\nClass A|:CLASSA|\r\n:CLASSA\r\nAnna|\r\nBen|B7\r\n";

// Splits at \n only, so a CRLF file's lines keep their \r and the expected values below include
// it. A final newline adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Returns in the parent at once, without waiting, so that the runs overlap; the caller must reap
// the pid. The child never returns to the test: if exec fails it leaves through _exit with 127,
// which the exit status check reports.
pid_t StartMero(const std::string& site, const std::string& answers) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // Opened after the fork, so each run has its own read position even though several runs use the
  // same answer file.
  const int in = ::open(answers.c_str(), O_RDONLY);
  const int out = ::open("/dev/null", O_WRONLY);
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(out, 2);
  ::chdir(site.c_str());
  ::execl(MERO_BINARY, MERO_BINARY, "-MERO", site.c_str(), "--console", "RUNS.TXT",
          static_cast<char*>(nullptr));
  ::_exit(127);
}

TEST(MeroBinary, SimultaneousRunsOnOneDataDirectory) {
  if (!std::filesystem::exists(MERO_BINARY)) GTEST_SKIP() << "the program is not built";
  if (!MERO_USAGE_LOG || !MERO_STUDENT_FILE) GTEST_SKIP() << "built without the record files";
  test::TempDir site;
  test::WriteFile(site.File("RUNS.TXT"), kLesson);
  test::WriteFile(site.File("STUDENT.TXT"), kStudents);
  test::WriteFile(site.File("MEROCONF"), "SITE9\r\n");
  std::filesystem::copy_file(std::string(MERO_LESSONS) + "/QELTEXT.TXT", site.File("QELTEXT.TXT"));
  std::filesystem::create_directory(site.File("DATA"));
  // Title, organisation page, group 1, a name (Ben proves his ID), proceed,
  // then the lesson: Enter, Y, and Enter to the end.
  test::WriteFile(site.File("anna.in"), "\n\n2\n1\n1\n\nY\n\n\n\n\n\n\n\n");
  test::WriteFile(site.File("ben.in"), "\n\n2\n2\nb7\n1\n\nN\n\n\n\n\n\n\n\n");
  // Compile once before the runs start together.
  ASSERT_EQ(std::system((std::string(MERO_BINARY) + " -MERO " + site.Dir() + " --compile " +
                         site.File("RUNS.TXT") + " > /dev/null 2>&1").c_str()),
            0);
  // Even, so the two students get equal shares: runs 0, 2 and 4 are Anna's, 1, 3 and 5 Ben's.
  constexpr int kRuns = 6;
  std::vector<pid_t> runs;
  for (int i = 0; i < kRuns; ++i) {
    runs.push_back(StartMero(site.Dir(), site.File(i % 2 ? "ben.in" : "anna.in")));
  }
  // Every run must have ended before the files are read, or the counts could miss a record.
  for (pid_t pid : runs) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  const auto pet = Lines(test::ReadFile(site.File("DATA/RUNS.PET")));
  ASSERT_GE(pet.size(), 4u);
  // The run count is the fourth line, after the heading, name and version. A lost update would
  // leave it below 6.
  EXPECT_EQ(pet[3], std::to_string(kRuns) + "\r");
  const auto usage = Lines(test::ReadFile(site.File("DATA/MERO91.DAT")));
  ASSERT_EQ(usage.size(), static_cast<std::size_t>(kRuns));
  int right = 0;
  for (const std::string& line : usage) {
    const std::string head = "SITE9,RUNS,2.0," + DateText() + ",";
    ASSERT_EQ(line.substr(0, head.size()), head) << line;
    // The last figures are right answers and first tries: 1,1 for Anna, 0,1 for Ben.
    if (line.ends_with(",1,1,\r")) ++right;
    else EXPECT_TRUE(line.ends_with(",0,1,\r")) << line;
  }
  EXPECT_EQ(right, kRuns / 2);
  std::ostringstream out, errors;
  ASSERT_EQ(PrintRecordFile(site.File("DATA/STUDENT.DAT"), out, errors), 0);
  const auto students = Lines(out.str());
  // One more than the runs, for the heading line that the loop skips.
  ASSERT_EQ(students.size(), static_cast<std::size_t>(kRuns + 1));
  int anna = 0;
  for (std::size_t i = 1; i < students.size(); ++i) {
    if (students[i].ends_with(",1,1,\"ANNA\"")) ++anna;
    else EXPECT_TRUE(students[i].ends_with(",0,1,\"BEN\"")) << students[i];
  }
  EXPECT_EQ(anna, kRuns / 2);
}

}  // namespace
}  // namespace mero
