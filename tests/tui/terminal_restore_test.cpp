// The curses terminal gives the terminal back in every way a program can end: the signals that end
// a program, an exception that unwinds past it, and exit() without unwinding. Given back means
// every mode it set is reset: keypad, mouse reports, alternate screen, cursor, attributes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>

#include "platform/mapped_file.h"
#include "tui/curses_terminal.h"

namespace tui {
namespace {

enum class End { Signal, Exception, Exit, Suspend };

[[noreturn]] void RunChild(End how, int sig = SIGSEGV) {
  setenv("TERM", "xterm-256color", 1);
  try {
    CursesTerminal t;
    const Cell c{'x', 0x9F};  // bright, blinking: attributes to reset
    t.WriteRow(0, 0, &c, 1);
    t.SetCursor({0, 0}, false);
    t.Flush();
    if (how == End::Signal) raise(sig);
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

// A view of a file that is cut short while the terminal's handlers are in,
// the view mapped before the terminal opens or while it is open (and touched
// again after it closed): the page reads as zeros and the program goes on.
[[noreturn]] void RunViewChild(bool viewFirst) {
  setenv("TERM", "xterm-256color", 1);
  char path[] = "/tmp/mero-view-XXXXXX";
  const int fd = mkstemp(path);
  const std::string bytes(20000, 'v');
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) _exit(10);
  mero::TMappedFile view;
  if (viewFirst && !view.Map(fd, bytes.size())) _exit(11);
  bool ok = true;
  {
    CursesTerminal t;
    if (!viewFirst && !view.Map(fd, bytes.size())) _exit(11);
    ok = view.Data()[19999] == 'v';
    if (viewFirst) {
      ok = ok && ftruncate(fd, 10) == 0;
      ok = ok && static_cast<volatile const char*>(view.Data())[19999] == 0 && view.Damaged();
    }
  }
  if (!viewFirst) {
    ok = ok && ftruncate(fd, 10) == 0;
    ok = ok && static_cast<volatile const char*>(view.Data())[19999] == 0 && view.Damaged();
  }
  unlink(path);
  _exit(ok ? 8 : 9);
}

struct Outcome {
  int status = 0;
  std::string output;
  termios modes{};
};

Outcome RunAndWatch(End how, int sig = SIGSEGV, int view = 0) {
  Outcome o;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0 && view != 0) RunViewChild(view == 1);
  if (pid == 0) RunChild(how, sig);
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

// The modes a stream of terminal output leaves set: DEC private modes by number ("1" cursor keys
// in application mode, "1000"/"1002"/"1006" mouse reports, "1049" alternate screen, "25" cursor
// shown), "keypad" for the application keypad, "sgr" for the attributes of the last SGR
// ("plain" after a reset to the default attributes and colours).
std::map<std::string, std::string> ModesLeft(const std::string& out) {
  std::map<std::string, std::string> modes;
  static const std::regex kSeq("\x1b\\[\\?([0-9;]+)([hl])|\x1b([=>])|\x1b\\[([0-9;]*)m");
  for (std::sregex_iterator it(out.begin(), out.end(), kSeq), end; it != end; ++it) {
    const std::smatch& m = *it;
    if (m[1].matched) {
      std::string list = m[1].str();
      for (std::size_t at = 0; at <= list.size();) {
        const std::size_t semi = std::min(list.find(';', at), list.size());
        modes[list.substr(at, semi - at)] = m[2].str();
        at = semi + 1;
      }
    } else if (m[3].matched) {
      modes["keypad"] = m[3].str() == "=" ? "application" : "normal";
    } else {
      // Plain: only resets (0) and the default colours (39, 49).
      const std::string p = m[4].str();
      bool plain = true;
      for (std::size_t at = 0; at <= p.size();) {
        const std::size_t semi = std::min(p.find(';', at), p.size());
        const std::string n = p.substr(at, semi - at);
        plain = plain && (n.empty() || n == "0" || n == "39" || n == "49");
        at = semi + 1;
      }
      modes["sgr"] = plain ? "plain" : p;
    }
  }
  return modes;
}

TEST(TerminalRestore, SuspendGivesTheTerminalBackAndResumeTakesItAgain) {
  const Outcome o = RunAndWatch(End::Suspend);
  ASSERT_TRUE(WIFEXITED(o.status));
  EXPECT_EQ(WEXITSTATUS(o.status), 6);
}

TEST(TerminalRestore, AFileViewCutShortDoesNotEndTheProgram) {
  for (int view : {1, 2}) {
    const Outcome o = RunAndWatch(End::Exit, 0, view);
    ASSERT_TRUE(WIFEXITED(o.status)) << view << " status " << o.status;
    EXPECT_EQ(WEXITSTATUS(o.status), 8) << view;
  }
}

TEST(TerminalRestore, ModesAndScreenComeBackHoweverTheProgramEnds) {
  const struct { End how; bool signalled; int code; } cases[] = {
      {End::Signal, true, SIGSEGV}, {End::Signal, true, SIGTERM}, {End::Signal, true, SIGHUP},
      {End::Signal, true, SIGINT},  {End::Signal, true, SIGQUIT}, {End::Exception, false, 4},
      {End::Exit, false, 3}};
  for (const auto& c : cases) {
    const Outcome o = RunAndWatch(c.how, c.code);
    const std::string what = std::to_string(static_cast<int>(c.how)) + "/" + std::to_string(c.code);
    if (c.signalled) {
      ASSERT_TRUE(WIFSIGNALED(o.status)) << what << " status " << o.status;
      EXPECT_EQ(WTERMSIG(o.status), c.code);
    } else {
      ASSERT_TRUE(WIFEXITED(o.status)) << what;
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
    // Everything that was switched on is off again.
    const std::map<std::string, std::string> modes = ModesLeft(o.output);
    ASSERT_EQ(modes.count("1"), 1u) << what;  // it did set the keypad's modes
    ASSERT_EQ(modes.count("1000"), 1u) << what;
    for (const char* off : {"1", "1000", "1002", "1006", "1049"}) {
      const auto it = modes.find(off);
      if (it != modes.end()) {
        EXPECT_EQ(it->second, "l") << what << " mode " << off;
      }
    }
    EXPECT_EQ(modes.at("25"), "h") << what;
    EXPECT_EQ(modes.at("keypad"), "normal") << what;
    EXPECT_EQ(modes.at("sgr"), "plain") << what;
  }
}

}  // namespace
}  // namespace tui
