// The curses terminal gives the terminal back in every way a program can end: a fatal signal, an
// exception that unwinds past it, and exit() without unwinding.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "tui/curses_terminal.h"

namespace tui {
namespace {

enum class End { Signal, Exception, Exit, Suspend };

[[noreturn]] void RunChild(End how) {
  setenv("TERM", "xterm-256color", 1);
  try {
    CursesTerminal t;
    const Cell c{'x', 0x1F};
    t.WriteRow(0, 0, &c, 1);
    t.Flush();
    if (how == End::Signal) raise(SIGSEGV);
    if (how == End::Exit) std::exit(3);
    if (how == End::Suspend) {
      // A shell in between: line editing while suspended, raw keys again after.
      termios during{}, after{};
      t.Suspend();
      tcgetattr(STDIN_FILENO, &during);
      t.Resume();
      tcgetattr(STDIN_FILENO, &after);
      const bool ok = (during.c_lflag & ICANON) && !(after.c_lflag & ICANON);
      _exit(ok ? 6 : 7);
    }
    throw std::runtime_error("fatal");
  } catch (const std::exception&) {
    _exit(4);
  }
  _exit(5);
}

struct Outcome {
  int status = 0;
  std::string output;
  termios modes{};
};

Outcome RunAndWatch(End how) {
  Outcome o;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) RunChild(how);
  fcntl(master, F_SETFL, O_NONBLOCK);
  // Drain the terminal until the child has ended (it may block writing to a full terminal).
  bool reaped = false;
  for (int i = 0; i < 500 && !reaped; ++i) {
    pollfd p{master, POLLIN, 0};
    poll(&p, 1, 20);
    char buf[4096];
    ssize_t n;
    while ((n = read(master, buf, sizeof buf)) > 0) o.output.append(buf, static_cast<std::size_t>(n));
    reaped = waitpid(pid, &o.status, WNOHANG) == pid;
    if (!reaped && (p.revents & POLLHUP)) usleep(1000);
  }
  if (!reaped) waitpid(pid, &o.status, 0);
  char buf[4096];
  ssize_t n;
  while ((n = read(master, buf, sizeof buf)) > 0) o.output.append(buf, static_cast<std::size_t>(n));
  tcgetattr(master, &o.modes);
  close(master);
  return o;
}

TEST(TerminalRestore, SuspendGivesTheTerminalBackAndResumeTakesItAgain) {
  const Outcome o = RunAndWatch(End::Suspend);
  ASSERT_TRUE(WIFEXITED(o.status));
  EXPECT_EQ(WEXITSTATUS(o.status), 6);
}

TEST(TerminalRestore, ModesAndScreenComeBackHoweverTheProgramEnds) {
  const struct { End how; bool signalled; int code; } cases[] = {
      {End::Signal, true, SIGSEGV}, {End::Exception, false, 4}, {End::Exit, false, 3}};
  for (const auto& c : cases) {
    const Outcome o = RunAndWatch(c.how);
    if (c.signalled) {
      ASSERT_TRUE(WIFSIGNALED(o.status));
      EXPECT_EQ(WTERMSIG(o.status), c.code);
    } else {
      ASSERT_TRUE(WIFEXITED(o.status));
      EXPECT_EQ(WEXITSTATUS(o.status), c.code);
    }
    // Line editing and echo are back on, and the alternate screen was left after it was entered.
    EXPECT_TRUE(o.modes.c_lflag & ICANON) << static_cast<int>(c.how);
    EXPECT_TRUE(o.modes.c_lflag & ECHO) << static_cast<int>(c.how);
    const auto enter = o.output.find("\x1b[?1049h");
    const auto leave = o.output.rfind("\x1b[?1049l");
    ASSERT_NE(enter, std::string::npos);
    ASSERT_NE(leave, std::string::npos) << static_cast<int>(c.how);
    EXPECT_GT(leave, enter);
  }
}

}  // namespace
}  // namespace tui
