// A student plants links in the shared data directory: under the names of the
// data files (a symbolic link to a file outside, or a second name of it) and
// under the names of the writability probes. No run writes through them or
// changes the outside file's mode; a refused data file is left alone and
// named in what the student is told, and the probes' links change nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "platform/dos_clock.h"
#include "platform/file_info.h"
#include "records/record_dump.h"
#include "records/record_keeper.h"
#include "records/run_fixture.h"

namespace mero {
namespace {

const char* kExercise =
    ":_UsageWarning\r\nThe usage log could not be written.\r\n"
    ":_Student\r\nThe student file could not be written.\r\n"
    ":CONCEPTS\r\nFacts\r\n:FACTS.Groups\r\nQ1\r\n";

class PlantedLinks : public test::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    OpenExercise("DEMO", kExercise);
    std::filesystem::create_directory(outside.File("x"));
    precious = outside.File("x/precious");
    test::WriteFile(precious, "class history\r\n");
    ::chmod(precious.c_str(), 0644);
  }

  void OneRun() {
    TRunRecordKeeper keeper;
    ASSERT_TRUE(keeper.LoadPerformance("DEMO", "1.0", true));
    keeper.RecordFirstTry(":Q1", "Y", 1);
    keeper.SetStudentNames("\"ANNA\"");
    test::EndRecordedRun(keeper);
  }

  void ExpectOutsideUntouched() {
    EXPECT_EQ(test::ReadFile(precious), "class history\r\n");
    struct stat st;
    ASSERT_EQ(::stat(precious.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.File("x")),
                            std::filesystem::directory_iterator()),
              1)
        << "nothing is created outside";
  }

  test::TempDir outside;
  std::string precious;
};

TEST_F(PlantedLinks, DataFilesThatAreLinksAreRefusedAndLeftAlone) {
  const struct {
    const char* name;
    const char* told;  // a piece of the box that names the refusal
  } files[] = {
      {"MERO91.DAT", "[box] The usage log could not be written."},
      {"STUDENT.DAT", "[box] The student file could not be written."},
      {"DEMO.PET", "DEMO.PET is a link, which is never followed"},
      {"DEMO.TSK", "DEMO.TSK is a link, which is never followed"},
      {"PERF.SEM", "PERF.SEM is a link, which is never followed"},
      {"TASK.SEM", "TASK.SEM is a link, which is never followed"},
  };
  for (const auto& f : files) {
    for (const bool hard : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (hard ? " as a second name" : " as a link"));
      std::filesystem::remove(site.File(f.name));
      const std::string entry = site.File(f.name);
      ASSERT_EQ(hard ? ::link(precious.c_str(), entry.c_str()) : ::symlink(precious.c_str(), entry.c_str()), 0);
      bridge->transcript.clear();
      OneRun();
      ExpectOutsideUntouched();
      EXPECT_NE(bridge->transcript.find(f.told), std::string::npos) << bridge->transcript;
      struct stat st;
      ASSERT_EQ(::lstat(entry.c_str(), &st), 0);
      EXPECT_EQ(hard ? S_ISREG(st.st_mode) : S_ISLNK(st.st_mode), true) << "left as it was";
      std::filesystem::remove(entry);
    }
  }
}

// Links planted under the probes' names change nothing: every file is
// written, and the outside file stays as it was.
TEST_F(PlantedLinks, ProbeNamesThatAreLinksChangeNothing) {
  for (const char* probe : {"DEMO.$$$", "MERO91.$$$", "STUDENT.$$$"}) {
    ASSERT_EQ(::symlink(precious.c_str(), site.File(probe).c_str()), 0);
  }
  OneRun();
  OneRun();  // the second run probes beside existing files
  ExpectOutsideUntouched();
  EXPECT_EQ(bridge->transcript.find("[box]"), std::string::npos) << bridge->transcript;
  const std::string line = ",DEMO,1.0," + DateText() + ",0,1,1,\r\n";
  EXPECT_EQ(test::ReadFile(site.File("MERO91.DAT")), line + line);
  std::ostringstream out, errors;
  ASSERT_EQ(PrintRecordFile(site.File("STUDENT.DAT"), out, errors), 0);
  EXPECT_NE(out.str().find(",\"ANNA\"\n"), std::string::npos);
  EXPECT_NE(test::ReadFile(site.File("DEMO.PET")).find("\r\n2\r\n"), std::string::npos);
}

}  // namespace
}  // namespace mero
