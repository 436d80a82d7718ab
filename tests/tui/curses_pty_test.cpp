// The curses terminal in a real pseudo-terminal (a child process): keys, Alt, mouse and a resize
// written by the parent come out as the BIOS codes and events the framework expects.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tui/curses_terminal.h"
#include "tui/mouse_settings.h"

namespace tui {
namespace {

// Child: report every event as one line on fd until "quit" (Ctrl-Q) arrives;
// with askRows, first ask the terminal for that many rows and report whether
// it took them; with shellOnS, the key s gives the terminal away as the DOS
// shell does until a line is typed, then takes it back.
[[noreturn]] void ReportEvents(int fd, const char* term = "xterm-256color", int askRows = 0,
                               bool shellOnS = false) {
  setenv("TERM", term, 1);
  {
    CursesTerminal::Options o;
    o.sizeRequestWaitMs = 60000;  // the parent answers the request; no deadline to race
    CursesTerminal t(o);
    dprintf(fd, "ready\n");
    if (askRows > 0) dprintf(fd, "S %d\n", t.RequestSize({80, askRows}) ? 1 : 0);
    for (int idle = 0; idle < 100;) {
      auto e = t.NextEvent(100);
      if (!e) {
        ++idle;
        continue;
      }
      idle = 0;
      if (e->kind == TerminalEvent::Key) {
        if (e->key.code == CtrlKey('Q')) break;
        if (shellOnS && e->key.Char() == 's') {
          t.Suspend();
          dprintf(fd, "suspended\n");
          for (char ch = 0; read(STDIN_FILENO, &ch, 1) == 1 && ch != '\n';) {
          }
          t.Resume();
          dprintf(fd, "resumed\n");
          continue;
        }
        dprintf(fd, "K %04X %02X\n", e->key.code, e->key.shift);
      } else if (e->kind == TerminalEvent::Mouse) {
        dprintf(fd, "M %d %d %d %d %d\n", e->mouseWhat, e->mouse.where.x, e->mouse.where.y, e->mouse.buttons,
                e->mouse.doubleClick ? 1 : 0);
      } else {
        dprintf(fd, "R %d %d\n", e->newSize.x, e->newSize.y);
      }
    }
  }
  dprintf(fd, "done\n");
  _exit(0);
}

struct Child {
  explicit Child(std::function<void(int)> body = [](int fd) { ReportEvents(fd); }) {
    int p[2];
    if (pipe(p) != 0) std::abort();
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid == 0) {
      close(p[0]);
      body(p[1]);
      _exit(0);
    }
    close(p[1]);
    report = p[0];
    fcntl(master, F_SETFL, O_NONBLOCK);
    fcntl(report, F_SETFL, O_NONBLOCK);
  }
  ~Child() {
    close(master);
    close(report);
    if (pid > 0) waitpid(pid, nullptr, 0);
  }
  // Read the child's report lines while draining what curses writes to the terminal.
  bool Pump(int ms) {
    pollfd fds[2] = {{master, POLLIN, 0}, {report, POLLIN, 0}};
    if (poll(fds, 2, ms) <= 0) return false;
    char buf[4096];
    if (fds[0].revents & POLLIN) {
      for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) written.append(buf, static_cast<std::size_t>(n));
    }
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      ssize_t n;
      bool any = false;
      while ((n = read(report, buf, sizeof buf)) > 0) {
        pending.append(buf, static_cast<std::size_t>(n));
        any = true;
      }
      for (std::size_t at; (at = pending.find('\n')) != std::string::npos;) {
        lines.push_back(pending.substr(0, at));
        pending.erase(0, at + 1);
      }
      return any;
    }
    return true;
  }
  void WaitFor(const std::string& line) {
    for (int i = 0; i < 200; ++i) {
      for (const auto& l : lines)
        if (l == line) return;
      Pump(50);
    }
  }
  void Send(const std::string& bytes) {
    ssize_t r = write(master, bytes.data(), bytes.size());
    (void)r;
    // Let the child read this key on its own before the next one arrives.
    for (int i = 0; i < 3; ++i) Pump(30);
  }
  pid_t pid = -1;
  int master = -1;
  int report = -1;
  std::string pending;
  std::vector<std::string> lines;
  std::string written;  // what the child wrote to its terminal
};

TEST(CursesInPty, KeysMouseAndResizeArriveDecoded) {
  Child c;
  ASSERT_GT(c.pid, 0);
  c.WaitFor("ready");
  const struct { const char* bytes; const char* line; } keys[] = {
      {"\x1bOA", "K 4800 00"},        // Up
      {"\x1b[1;5D", "K 7300 04"},     // Ctrl-Left
      {"\x1bOP", "K 3B00 00"},        // F1
      {"\x1b[15;2~", "K 5800 02"},    // Shift-F5
      {"\x1b[3;2~", "K 0700 02"},     // Shift-Del
      {"\x1b[Z", "K 0F00 00"},        // Shift-Tab
      {"\x1bx", "K 2D00 08"},         // Alt-X
      {"\xc3\xa9", "K 0082 00"},      // é as CP437
      {"\t", "K 0F09 00"},
      {"\r", "K 1C0D 00"},
      {"\x7f", "K 0E08 00"},
      {"\x1b[<0;10;5M", "M 1 9 4 1 0"},   // press
      {"\x1b[<32;12;6M", "M 4 11 5 1 0"}, // drag
      {"\x1b[<0;12;6m", "M 2 11 5 0 0"},  // release
      {"\x1b", "K 011B 00"},          // Esc on its own
  };
  std::vector<std::string> want;
  for (const auto& k : keys) {
    c.Send(k.bytes);
    want.push_back(k.line);
  }
  winsize ws{};
  ws.ws_row = 30;
  ws.ws_col = 100;
  ioctl(c.master, TIOCSWINSZ, &ws);
  for (int i = 0; i < 5; ++i) c.Pump(30);
  want.push_back("R 100 30");
  c.Send("\x11");
  c.WaitFor("done");
  want.push_back("done");
  std::vector<std::string> got(c.lines.begin() + 1, c.lines.end());
  EXPECT_EQ(got, want);
}

TEST(CursesInPty, ManyReportsInOneWriteComeOutOneByOne) {
  Child c;
  ASSERT_GT(c.pid, 0);
  c.WaitFor("ready");
  // A click (press and release), a second one that makes a double click, the wheel and keys, all
  // in one write; then an X10 click beyond column 127 and Esc followed at once by another key.
  c.Send("\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<64;3;3M\x1b[<65;3;3Mq\x1b[A");
  c.Send("\x1b[M \xa5+\x1b[M#\xa5+\x1b\x1b[B");
  c.Send("\x11");
  c.WaitFor("done");
  const std::vector<std::string> want = {
      "M 1 9 4 1 0", "M 2 9 4 0 0", "M 1 9 4 1 1", "M 2 9 4 0 0", "M 32 2 2 0 0", "M 32 2 2 0 0",
      "K 1071 00",   "K 4800 00",   "M 1 132 10 1 0", "M 2 132 10 0 0", "K 011B 00", "K 5000 00", "done"};
  const std::vector<std::string> got(c.lines.begin() + 1, c.lines.end());
  EXPECT_EQ(got, want);
}


TEST(CursesInPty, ReversedMouseButtonsArriveExchanged) {
  CurrentMouseSettings().reverseButtons = true;  // the child starts with the settings in force
  Child c;
  CurrentMouseSettings() = MouseSettings{};
  ASSERT_GT(c.pid, 0);
  c.WaitFor("ready");
  const struct { const char* bytes; const char* line; } events[] = {
      {"\x1b[<0;10;5M", "M 1 9 4 2 0"},   // the left button pressed: seen as the right one
      {"\x1b[<0;10;5m", "M 2 9 4 0 0"},
      {"\x1b[<2;20;8M", "M 1 19 7 1 0"},  // the right button: seen as the left one
      {"\x1b[<2;20;8m", "M 2 19 7 0 0"},
  };
  std::vector<std::string> want;
  for (const auto& e : events) {
    c.Send(e.bytes);
    want.push_back(e.line);
  }
  c.Send("\x11");
  c.WaitFor("done");
  want.push_back("done");
  std::vector<std::string> got(c.lines.begin() + 1, c.lines.end());
  EXPECT_EQ(got, want);
}

TEST(CursesInPty, AnXtermTakesASizeRequestAndTheResizeFollows) {
  Child c([](int fd) { ReportEvents(fd, "xterm-256color", 50); });
  ASSERT_GT(c.pid, 0);
  c.WaitFor("ready");
  // Play the terminal: take the window operation and change the size.
  const std::string request = "\x1b[8;50;80t";
  for (int i = 0; i < 400 && c.written.find(request) == std::string::npos; ++i) c.Pump(50);
  ASSERT_NE(c.written.find(request), std::string::npos);
  winsize ws{};
  ws.ws_row = 50;
  ws.ws_col = 80;
  ioctl(c.master, TIOCSWINSZ, &ws);
  c.WaitFor("R 80 50");
  c.Send("\x11");
  c.WaitFor("done");
  const std::vector<std::string> want = {"ready", "S 1", "R 80 50", "done"};
  EXPECT_EQ(c.lines, want);
}

// A resize while the terminal is given to a shell is reported when it comes
// back, though curses has learnt the new size meanwhile.
TEST(CursesInPty, AResizeDuringTheShellIsReportedOnReturn) {
  Child c([](int fd) { ReportEvents(fd, "xterm-256color", 0, true); });
  ASSERT_GT(c.pid, 0);
  c.WaitFor("ready");
  c.Send("s");
  c.WaitFor("suspended");
  winsize ws{};
  ws.ws_row = 30;
  ws.ws_col = 100;
  ioctl(c.master, TIOCSWINSZ, &ws);
  for (int i = 0; i < 5; ++i) c.Pump(30);
  c.Send("exit\n");
  c.WaitFor("R 100 30");
  c.Send("\x11");
  c.WaitFor("done");
  const std::vector<std::string> want = {"ready", "suspended", "resumed", "R 100 30", "done"};
  EXPECT_EQ(c.lines, want);
}

TEST(CursesInPty, ATerminalWithoutWindowOperationsIsNotAsked) {
  Child c([](int fd) { ReportEvents(fd, "vt100", 50); });
  ASSERT_GT(c.pid, 0);
  c.WaitFor("S 0");
  c.Send("\x11");
  c.WaitFor("done");
  const std::vector<std::string> want = {"ready", "S 0", "done"};
  EXPECT_EQ(c.lines, want);
  EXPECT_EQ(c.written.find("\x1b[8;"), std::string::npos);
}

}  // namespace
}  // namespace tui
