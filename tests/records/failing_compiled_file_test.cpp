// The real program on a failing disk with compiled exercise files: a read
// error in a compiled file names that file, and a compile that cannot write
// its whole file leaves none (and an older one as it was), with no
// temporary file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "build_config.h"
#include "records/mero_process.h"
#include "records/temp_dir.h"

namespace mero {
namespace {

std::string Lesson(int pages) {
  std::string text = ":INTRO\r\nWelcome\r\n:INTRO.NQ\r\nGOODBYE\r\n:GOODBYE\r\nbye\r\n";
  for (int i = 0; i < pages; ++i) text += ":PAGE" + std::to_string(i) + "\r\n" + std::string(200, 'x') + "\r\n";
  return text;
}

test::MeroResult Mero(const test::TempDir& dir, std::vector<std::string> args, const std::string& faults = "",
                      rlim_t sizeLimit = RLIM_INFINITY) {
  test::MeroRun run;
  run.directory = dir.Dir();
  run.args = std::move(args);
  run.input = "\n\n\n\n\n\n";
  run.faults = faults;
  run.fileSizeLimit = sizeLimit;
  return test::RunMero(run);
}

std::vector<std::string> Temporaries(const test::TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.Dir())) {
    const std::string name = e.path().filename().string();
    if (name.ends_with(".tmp")) names.push_back(name);
  }
  return names;
}

TEST(FailingCompiledFile, AReadErrorNamesTheCompiledFile) {
  if (!std::filesystem::exists(MERO_BINARY)) GTEST_SKIP() << "the program is not built";
  // The first read (the index) and a later one (a page's lines).
  for (const char* faults : {"read:LES.MTX:1:EIO", "read:LES.MTX:2+:EIO"}) {
    SCOPED_TRACE(faults);
    test::TempDir dir;
    test::WriteFile(dir.File("LES.TXT"), Lesson(3));
    ASSERT_EQ(Mero(dir, {"--compile", "LES"}).exitCode, 0);
    std::filesystem::remove(dir.File("LES.TXT"));
    for (const char* mode : {"--console", "--check"}) {
      const test::MeroResult result = Mero(dir, {mode, "LES.MTX"}, faults);
      EXPECT_EQ(result.signal, 0);
      EXPECT_EQ(result.exitCode, 1) << mode;
      EXPECT_NE((result.out + result.err).find("Error 100-Unknown, while reading LES.MTX"), std::string::npos)
          << mode << "\n" << result.out << result.err;
    }
  }
}

TEST(FailingCompiledFile, ACompileCutShortLeavesNoHalfFile) {
  if (!std::filesystem::exists(MERO_BINARY)) GTEST_SKIP() << "the program is not built";
  test::TempDir dir;
  test::WriteFile(dir.File("LES.TXT"), Lesson(200));
  const test::MeroResult first = Mero(dir, {"--compile", "LES"}, "", 4096);
  EXPECT_EQ(first.exitCode, 1);
  EXPECT_NE(first.err.find("Disk is full, while compiling LES.TXT, Cannot write MTX file"), std::string::npos)
      << first.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("LES.MTX")));
  EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});

  // An older compiled file stays as it was when its replacement fails.
  test::WriteFile(dir.File("LES.TXT"), Lesson(1));
  ASSERT_EQ(Mero(dir, {"--compile", "LES"}).exitCode, 0);
  const std::string old = test::ReadFile(dir.File("LES.MTX"));
  std::filesystem::last_write_time(dir.File("LES.MTX"),
                                   std::filesystem::last_write_time(dir.File("LES.MTX")) - std::chrono::hours(1));
  test::WriteFile(dir.File("LES.TXT"), Lesson(200));
  const test::MeroResult run = Mero(dir, {"--console", "LES"}, "", 4096);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE((run.out + run.err).find("Cannot write MTX file"), std::string::npos) << run.out << run.err;
  EXPECT_TRUE(test::ReadFile(dir.File("LES.MTX")) == old);
  EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
}

}  // namespace
}  // namespace mero
