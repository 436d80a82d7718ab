// Atomic rewrites: the target is replaced whole, keeps its permissions, and a
// failed write (a full disk, simulated with a file-size limit) leaves it untouched
// with no temporary file behind; the temporary is never opened through a
// planted link, and the temporaries of killed runs are removed, live ones kept.
#include "platform/atomic_rewrite.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <vector>

#include "platform/file_info.h"
#include "platform/safe_open.h"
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

std::vector<std::string> Temporaries(const TempTree& tree) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(tree.Root())) {
    const std::string name = e.path().filename().string();
    if (name.ends_with(".tmp")) names.push_back(name);
  }
  return names;
}

// A student who can guess the next temporary name plants a link there: the
// rewrite takes another name and the outside file keeps its bytes and mode.
TEST(AtomicRewrite, TheTemporaryIsNeverOpenedThroughAPlantedLink) {
  TempTree tree;
  tree.File("outside/precious", "class history");
  chmod(tree.Path("outside/precious").c_str(), 0644);
  tree.File("data/T.PET", "old");
  const std::string planted = tree.Path("data/.T.PET.0000000000000000.tmp");
  ASSERT_EQ(symlink(tree.Path("outside/precious").c_str(), planted.c_str()), 0);
  int calls = 0;
  SetRandomHexSource([&calls](std::size_t digits) { return std::string(digits, calls++ == 0 ? '0' : '1'); });
  const int rc = RewriteFileAtomically(tree.Path("data/T.PET"), "new");
  SetRandomHexSource(nullptr);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(tree.Read("data/T.PET"), "new");
  EXPECT_EQ(tree.Read("outside/precious"), "class history");
  struct stat st;
  ASSERT_EQ(stat(tree.Path("outside/precious").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_TRUE(std::filesystem::is_symlink(planted));
}

// One run is killed in the middle of its rewrite, another is still writing:
// the next rewrite removes the killed run's temporary and leaves the live one,
// which then finishes its rewrite.
TEST(AtomicRewrite, TemporariesOfKilledRunsAreRemovedAndLiveOnesKept) {
  TempTree tree;
  tree.File("T.PET", "old");
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t live = fork();
  if (live == 0) {
    close(go[1]);  // so that the read below ends if the test stops early
    TAtomicRewrite rewrite;
    if (rewrite.Begin(tree.Path("T.PET")) != 0) _exit(1);
    rewrite.Write("live");
    (void)!write(ready[1], "l", 1);
    char byte;
    if (read(go[0], &byte, 1) != 1) _exit(2);
    _exit(rewrite.Commit());
  }
  close(go[0]);
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } release{go[1]}, readyEnd{ready[0]};  // a test that stops early lets the live run go
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);  // the live run is writing
  const pid_t killed = fork();
  if (killed == 0) {
    TAtomicRewrite rewrite;
    rewrite.Begin(tree.Path("T.PET"));
    rewrite.Write("half");
    (void)!write(ready[1], "k", 1);
    kill(getpid(), SIGKILL);
  }
  close(ready[1]);
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(Temporaries(tree).size(), 2u);

  EXPECT_EQ(RewriteFileAtomically(tree.Path("T.PET"), "next"), 0);
  EXPECT_EQ(tree.Read("T.PET"), "next");
  EXPECT_EQ(Temporaries(tree).size(), 1u) << "the live run's temporary is kept";

  ASSERT_EQ(write(release.fd, "g", 1), 1);
  ASSERT_EQ(waitpid(live, &status, 0), live);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(tree.Read("T.PET"), "live");
  EXPECT_TRUE(Temporaries(tree).empty());
}

}  // namespace
}  // namespace mero
