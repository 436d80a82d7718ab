// Lock files and locked appends between real processes: a second holder gets
// 162, a dead holder frees the lock, erase-on-release never lets two holders in,
// and concurrent appends keep every line whole.
#include "platform/lock_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <sstream>

#include "platform/dos_clock.h"
#include "platform/dos_result.h"
#include "platform/file_info.h"
#include "platform/temp_tree.h"

namespace mero {
namespace {

using testing::TempTree;

// A child process that runs body and exits with its result.
template <typename Body>
pid_t Spawn(Body body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  return pid;
}

int ExitCodeOf(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A child that takes the lock, tells the parent, and holds it until killed.
pid_t SpawnHolder(const std::string& name) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = Spawn([&] {
    close(ready[0]);
    TLockFile lock;
    const char r = static_cast<char>(lock.Acquire(name));
    if (write(ready[1], &r, 1) != 1) return 2;
    pause();
    return 0;
  });
  close(ready[1]);
  char r = 99;
  if (read(ready[0], &r, 1) != 1 || r != 0) {
    close(ready[0]);
    return -1;
  }
  close(ready[0]);
  return pid;
}

TEST(LockFile, SecondHolderIsBusyUntilTheFirstProcessDies) {
  TempTree tree;
  const std::string name = tree.Path("PERF.SEM");
  const pid_t holder = SpawnHolder(name);
  ASSERT_GT(holder, 0);
  TLockFile lock;
  EXPECT_EQ(lock.Acquire(tree.Root() + "\\perf.sem"), 162);  // any spelling of the same file
  EXPECT_FALSE(lock.Held());
  kill(holder, SIGKILL);
  ExitCodeOf(holder);
  EXPECT_EQ(lock.Acquire(name), 0);  // the dead holder's lock went with it
  EXPECT_TRUE(lock.Held());
  EXPECT_EQ(lock.Release(), 0);
  EXPECT_FALSE(PathExists(name));  // released lock files are erased
  EXPECT_EQ(lock.Release(), 0);
}

TEST(LockFile, ReleaseErasesTheFileAndTheNextHolderGetsIt) {
  TempTree tree;
  const std::string name = tree.Path("TASK.SEM");
  TLockFile first;
  ASSERT_EQ(first.Acquire(name), 0);
  EXPECT_TRUE(PathExists(name));
  const pid_t child = Spawn([&] {
    TLockFile other;
    return other.Acquire(name) == 162 ? 0 : 1;
  });
  EXPECT_EQ(ExitCodeOf(child), 0);
  EXPECT_EQ(first.Release(), 0);
  const pid_t next = Spawn([&] {
    TLockFile other;
    return other.Acquire(name);
  });
  EXPECT_EQ(ExitCodeOf(next), 0);
  EXPECT_EQ(TLockFile().Acquire(tree.Path("nodir/X.SEM")), 2);
}

// The window the inode check closes: B opens the lock file while A holds it, A
// releases (erases and closes) before B locks. B must not hold the erased file
// while C takes a new one of the same name.
TLockFile* gReleaseInHook = nullptr;
void ReleaseHolder() {
  if (gReleaseInHook == nullptr) return;
  gReleaseInHook->Release();
  gReleaseInHook = nullptr;
}

TEST(LockFile, AHolderOfAnErasedFileStartsAgain) {
  TempTree tree;
  const std::string name = tree.Path("PERF.SEM");
  TLockFile a, b, c;
  ASSERT_EQ(a.Acquire(name), 0);
  gReleaseInHook = &a;
  SetLockFileOpenHook(&ReleaseHolder);
  EXPECT_EQ(b.Acquire(name), 0);
  SetLockFileOpenHook(nullptr);
  EXPECT_FALSE(a.Held());
  EXPECT_TRUE(PathExists(name));
  EXPECT_EQ(c.Acquire(name), 162);  // B holds the file the name now names
  EXPECT_EQ(b.Release(), 0);
  EXPECT_EQ(c.Acquire(name), 0);
}

// Several processes take turns on one lock file; inside, each makes a marker
// file exclusively and bumps a counter by read-modify-write. Any overlap shows
// as a failed marker or a lost count.
TEST(LockFile, EraseOnReleaseNeverLetsTwoHoldersIn) {
  TempTree tree;
  const std::string sem = tree.Path("PERF.SEM");
  const std::string inside = tree.Path("inside");
  const std::string counter = tree.Path("counter");
  tree.File("counter", "0");
  constexpr int kProcesses = 6;
  constexpr int kRounds = 40;
  std::vector<pid_t> pids;
  for (int p = 0; p < kProcesses; ++p) {
    pids.push_back(Spawn([&] {
      for (int round = 0; round < kRounds; ++round) {
        TLockFile lock;
        int r;
        while ((r = lock.Acquire(sem)) == 162) usleep(50 + (getpid() % 7) * 20);
        if (r != 0) return 3;
        const int marker = open(inside.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
        if (marker < 0) return 1;
        close(marker);
        std::FILE* f = std::fopen(counter.c_str(), "r+");
        int n = 0;
        if (f == nullptr || std::fscanf(f, "%d", &n) != 1) return 4;
        usleep(100);
        std::rewind(f);
        std::fprintf(f, "%d", n + 1);
        std::fclose(f);
        unlink(inside.c_str());
        if (lock.Release() != 0) return 5;
      }
      return 0;
    }));
  }
  for (pid_t pid : pids) EXPECT_EQ(ExitCodeOf(pid), 0);
  EXPECT_EQ(tree.Read("counter"), std::to_string(kProcesses * kRounds));
  EXPECT_FALSE(PathExists(sem));
}

TEST(AppendLocked, ConcurrentAppendsKeepEveryLineWhole) {
  TempTree tree;
  const std::string log = tree.Path("MERO91.DAT");
  constexpr int kProcesses = 6;
  constexpr int kLines = 150;
  std::vector<pid_t> pids;
  for (int p = 0; p < kProcesses; ++p) {
    pids.push_back(Spawn([&, p] {
      for (int i = 0; i < kLines; ++i) {
        const std::string line = std::to_string(p) + "," + std::to_string(i) + "," +
                                 std::string(static_cast<std::size_t>(100 + (i * 37) % 3000), 'a' + p) + "\r\n";
        int r;
        while ((r = AppendLocked(log, line)) == 162) usleep(100);
        if (r != 0) return 1;
      }
      return 0;
    }));
  }
  for (pid_t pid : pids) EXPECT_EQ(ExitCodeOf(pid), 0);
  std::istringstream in(tree.Read("MERO91.DAT"));
  std::map<int, int> next;  // per process: the next line index expected
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');
    int p = -1, i = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d,", &p, &i), 2) << line.substr(0, 40);
    EXPECT_EQ(i, next[p]++);
    const std::string body = line.substr(line.find(',', line.find(',') + 1) + 1);
    EXPECT_EQ(body, std::string(static_cast<std::size_t>(100 + (i * 37) % 3000), 'a' + p) + "\r");
  }
  EXPECT_EQ(lines, kProcesses * kLines);
}

TEST(AppendLocked, BusyWhileAnotherProcessLocksTheFile) {
  TempTree tree;
  tree.File("COMMENT", "old\r\n");
  const std::string name = tree.Path("COMMENT");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = Spawn([&] {
    const int fd = open(name.c_str(), O_RDWR);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (fd < 0 || fcntl(fd, F_OFD_SETLK, &fl) != 0) return 1;
    if (write(ready[1], "x", 1) != 1) return 2;
    pause();
    return 0;
  });
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(AppendLocked(name, "new\r\n"), 162);
  kill(holder, SIGKILL);
  ExitCodeOf(holder);
  EXPECT_EQ(tree.Read("COMMENT"), "old\r\n");
  EXPECT_EQ(AppendLocked(tree.Root() + "\\comment", "new\r\n"), 0);
  EXPECT_EQ(tree.Read("COMMENT"), "old\r\nnew\r\n");
  EXPECT_EQ(AppendLocked(tree.Path("NONE.DAT"), "x", false), 2);
  EXPECT_EQ(AppendLocked(tree.Path("NEW.DAT"), "x\r\n"), 0);
  EXPECT_EQ(tree.Read("NEW.DAT"), "x\r\n");
  close(ready[0]);
  close(ready[1]);
}

// A lock file or an appended file planted as a link (to a file outside, or
// dangling, or a second name of an outside file) is refused: the outside
// file keeps its bytes and mode, nothing is created through the link, and
// the planted entry stays.
TEST(LockFileAndAppend, LinksAreRefusedAndLeftAlone) {
  using Operation = int (*)(const std::string& path);
  const struct {
    const char* what;
    Operation op;
  } operations[] = {
      {"lock file", [](const std::string& p) { TLockFile lock; return lock.Acquire(p); }},
      {"append", [](const std::string& p) { return AppendLocked(p, "line\r\n"); }},
      {"append keeping read-only", [](const std::string& p) { return AppendLocked(p, "line\r\n", true, TReadOnly::Keep); }},
  };
  const struct {
    const char* what;
    int (*plant)(const char* outside, const char* entry);
    bool dangling;
  } plants[] = {
      {"link", [](const char* o, const char* e) { return symlink(o, e); }, false},
      {"dangling link", [](const char* o, const char* e) { return symlink(o, e); }, true},
      {"second name", [](const char* o, const char* e) { return link(o, e); }, false},
  };
  for (const auto& op : operations) {
    for (const auto& plant : plants) {
      SCOPED_TRACE(std::string(op.what) + ", " + plant.what);
      TempTree tree;
      tree.Dir("data");
      const std::string outside = tree.Path(plant.dangling ? "outside-new" : "outside");
      if (!plant.dangling) {
        tree.File("outside", "precious\r\n");
        chmod(outside.c_str(), 0644);
      }
      const std::string entry = tree.Path("data/PLANTED");
      ASSERT_EQ(plant.plant(outside.c_str(), entry.c_str()), 0);
      EXPECT_EQ(op.op(entry), kDosLinkRefused);
      if (plant.dangling) {
        EXPECT_FALSE(tree.Exists("outside-new"));
      } else {
        EXPECT_EQ(tree.Read("outside"), "precious\r\n");
        struct stat st;
        ASSERT_EQ(stat(outside.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0644u);
      }
      struct stat planted;
      EXPECT_EQ(lstat(entry.c_str(), &planted), 0);
    }
  }
}

}  // namespace
}  // namespace mero
