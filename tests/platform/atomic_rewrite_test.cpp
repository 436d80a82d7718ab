// Atomic rewrites: the target is replaced whole, keeps its permissions, and a
// failed write (a full disk, simulated with a file-size limit) leaves it untouched
// with no temporary file behind.
#include "platform/atomic_rewrite.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/file_info.h"
#include "platform/temp_tree.h"

namespace mero {
namespace {

using testing::TempTree;

TEST(AtomicRewrite, ReplacesTheExistingFileByAnySpelling) {
  TempTree tree;
  tree.File("data/Perf.PET", "old contents\r\n");
  chmod(tree.Path("data/Perf.PET").c_str(), 0640);
  EXPECT_EQ(RewriteFileAtomically(tree.Root() + "\\DATA\\PERF.PET", "new\r\n"), 0);
  EXPECT_EQ(tree.Read("data/Perf.PET"), "new\r\n");
  struct stat st;
  ASSERT_EQ(stat(tree.Path("data/Perf.PET").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(tree.Entries(), 2);  // data/ and the file: no temporary left

  EXPECT_EQ(RewriteFileAtomically(tree.Path("data/NEW.TSK"), "1\r\n"), 0);
  EXPECT_EQ(tree.Read("data/NEW.TSK"), "1\r\n");
}

TEST(AtomicRewrite, RefusesReadOnlyTargetsAndMissingDirectories) {
  TempTree tree;
  tree.File("X.PET", "keep");
  ASSERT_EQ(SetPathReadOnly(tree.Path("X.PET"), true), 0);
  EXPECT_EQ(RewriteFileAtomically(tree.Path("X.PET"), "lost"), 5);
  EXPECT_EQ(tree.Read("X.PET"), "keep");
  EXPECT_EQ(RewriteFileAtomically(tree.Path("none/X.PET"), "x"), 3);
  EXPECT_EQ(tree.Entries(), 1);
}

TEST(AtomicRewrite, AbortAndDestructionLeaveTheTargetAlone) {
  TempTree tree;
  tree.File("T.DAT", "keep");
  {
    TAtomicRewrite rewrite;
    ASSERT_EQ(rewrite.Begin(tree.Path("T.DAT")), 0);
    EXPECT_EQ(rewrite.Write("half"), 0);
  }
  TAtomicRewrite rewrite;
  ASSERT_EQ(rewrite.Begin(tree.Path("T.DAT")), 0);
  rewrite.Abort();
  EXPECT_EQ(rewrite.Commit(), 103);
  EXPECT_EQ(tree.Read("T.DAT"), "keep");
  EXPECT_EQ(tree.Entries(), 1);
}

TEST(AtomicRewrite, FullDiskReports101AndKeepsTheTarget) {
  TempTree tree;
  tree.File("BIG.PET", "old");
  const pid_t pid = fork();
  if (pid == 0) {
    // In the child only: writes past 100 bytes fail as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(RewriteFileAtomically(tree.Path("BIG.PET"), std::string(1000, 'x')));
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 101);
  EXPECT_EQ(tree.Read("BIG.PET"), "old");
  EXPECT_EQ(tree.Entries(), 1);
}

}  // namespace
}  // namespace mero
