// The one file that talks to curses: output of cells, colour pairs, reading and decoding input
// (keys by the terminal description, xterm mouse), resizes, and restoring the terminal.
#include "tui/curses_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <bitset>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/mapped_file.h"
#include "tui/cp437.h"
#include "tui/curses_library.h"
#include "tui/input_decoder.h"
#include "tui/key_decode.h"
#include "tui/mouse_settings.h"

namespace tui {
namespace {

// What the fatal-signal handler needs, prepared in advance so the handler only calls write,
// tcsetattr, signal and raise.
struct RestoreState {
  std::atomic<bool> active{false};
  int inFd = -1;
  int outFd = -1;
  bool haveTermios = false;
  termios saved{};
  char reset[512] = {};
  std::size_t resetLen = 0;
};

RestoreState g_restore;
SCREEN* g_screen = nullptr;

// The curses library, once a terminal or a probe has loaded it.
const CursesLibrary& C() { return *Curses(); }
// Every signal whose default action ends the program, so the terminal is given back on each.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE,  SIGILL,  SIGABRT,   SIGTERM, SIGHUP,
                                 SIGINT,  SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU,   SIGXFSZ, SIGALRM,
                                 SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGPIPE};
constexpr std::size_t kFatalCount = sizeof kFatalSignals / sizeof kFatalSignals[0];
struct sigaction g_oldActions[kFatalCount];
bool g_installed[kFatalCount] = {};

// A resize sets the flag and wakes the input wait through the pipe.
std::atomic<bool> g_resized{false};
int g_wakeRead = -1;
int g_wakeWrite = -1;
struct sigaction g_oldWinch;
// A stop from the keyboard or kill -TSTP is carried out by the input wait, which gives the
// terminal back first and takes it again when the program is continued. A program stopped
// without asking (SIGSTOP) finds the shell's lines on its screen: being continued draws it anew.
std::atomic<bool> g_stopAsked{false};
std::atomic<bool> g_continued{false};
bool g_stopInstalled = false;
struct sigaction g_oldStop;
struct sigaction g_oldCont;

// The mouse modes asked of xterm-style terminals: presses and releases, motion while a button is
// held, and the SGR form of the reports (any column; a terminal without it keeps the X10 form).
constexpr char kMouseOn[] = "\033[?1000h\033[?1002h\033[?1006h";
constexpr char kMouseOff[] = "\033[?1006l\033[?1002l\033[?1000l";

// How long the rest of a key sequence may take once it has begun.
constexpr std::int64_t kSequenceWaitUs = 60000;

void RestoreTty() {
  if (!g_restore.active.exchange(false)) return;
  if (g_restore.outFd >= 0 && g_restore.resetLen > 0) {
    ssize_t r = write(g_restore.outFd, g_restore.reset, g_restore.resetLen);
    (void)r;
  }
  if (g_restore.haveTermios) tcsetattr(g_restore.inFd, TCSANOW, &g_restore.saved);
}

extern "C" void OnFatalSignal(int sig, siginfo_t* info, void*) {
  // A page of a file view that the file can no longer give reads as zeros
  // from now on: the program goes on and finds the view damaged.
  if (sig == SIGBUS && info != nullptr && mero::RepairMappedFileFault(info->si_addr)) return;
  RestoreTty();
  signal(sig, SIG_DFL);
  raise(sig);
}

// Sets the flag and wakes the input wait, which acts on it.
void FlagAndWake(std::atomic<bool>& flag) {
  const int saved = errno;
  flag = true;
  if (g_wakeWrite >= 0) {
    const char c = 'w';
    ssize_t r = write(g_wakeWrite, &c, 1);
    (void)r;
  }
  errno = saved;
}

extern "C" void OnWinch(int) { FlagAndWake(g_resized); }

extern "C" void OnStop(int) { FlagAndWake(g_stopAsked); }

extern "C" void OnContinue(int) { FlagAndWake(g_continued); }

extern "C" void OnExit() {
  if (!g_restore.active.load()) return;
  if (g_screen) C().endWin();
  RestoreTty();
}

void AppendBytes(const char* s, std::size_t n) {
  if (g_restore.resetLen + n >= sizeof g_restore.reset) return;
  std::memcpy(g_restore.reset + g_restore.resetLen, s, n);
  g_restore.resetLen += n;
}

bool HasCap(const char* name) {
  char* s = C().tiGetStr(const_cast<char*>(name));
  return s && s != reinterpret_cast<char*>(-1) && *s;
}

void AppendCap(const char* name) {
  if (!HasCap(name)) return;
  const char* s = C().tiGetStr(const_cast<char*>(name));
  AppendBytes(s, std::strlen(s));
}

// Strings of our own go straight to the terminal's descriptor (curses' putp writes through
// stdio, whose buffer a fatal end never sends).
void WriteOut(int fd, const char* s) {
  std::size_t n = std::strlen(s);
  while (n > 0) {
    const ssize_t w = write(fd, s, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    s += w;
    n -= static_cast<std::size_t>(w);
  }
}

void PutCap(int fd, const char* name) {
  if (HasCap(name)) WriteOut(fd, C().tiGetStr(const_cast<char*>(name)));
}

// The key the terminal description binds to a sequence, by curses' own table.
KeyLookup LookupKey(std::string_view seq) {
  const std::string s(seq);
  const int code = C().keyDefined(s.c_str());
  if (code < 0) return {KeyLookup::Prefix, {}};
  if (code == 0 || code == KEY_MOUSE || code == KEY_RESIZE) return {KeyLookup::None, {}};
  const char* name = C().keyName(code);
  const std::optional<KeyInfo> k = name ? DecodeKeyName(name) : std::nullopt;
  if (!k) return {KeyLookup::None, {}};
  return {KeyLookup::Key, *k};
}

// Microseconds a lone Esc waits for a key to follow (Alt plus that key): two characters' time at
// the line's speed (half a millisecond on a pseudo-terminal), so Alt keys stay whole on a slow
// serial line while Esc on a local terminal is taken at once.
std::int64_t EscapeWaitUs(int fd) {
  termios t{};
  speed_t speed = B38400;
  if (tcgetattr(fd, &t) == 0) speed = cfgetispeed(&t);
  static constexpr struct { speed_t code; long baud; } kSpeeds[] = {
      {B50, 50},     {B75, 75},     {B110, 110},   {B134, 134},   {B150, 150},     {B200, 200},
      {B300, 300},   {B600, 600},   {B1200, 1200}, {B1800, 1800}, {B2400, 2400},   {B4800, 4800},
      {B9600, 9600}, {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
  long baud = 38400;
  for (const auto& s : kSpeeds)
    if (s.code == speed) baud = s.baud;
  const std::int64_t twoChars = 2 * 10 * 1000000LL / baud;
  return std::clamp<std::int64_t>(twoChars, 400, 100000);
}

void InstallHandlers(bool fatal) {
  for (std::size_t i = 0; i < kFatalCount && fatal; ++i) {
    g_installed[i] = false;
    struct sigaction old {};
    sigaction(kFatalSignals[i], nullptr, &old);
    // A signal ignored by whoever started the program stays ignored.
    if (old.sa_handler == SIG_IGN) continue;
    struct sigaction sa {};
    sa.sa_sigaction = OnFatalSignal;
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    sigaction(kFatalSignals[i], &sa, &g_oldActions[i]);
    g_installed[i] = true;
  }
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
    g_wakeRead = wake[0];
    g_wakeWrite = wake[1];
  }
  g_resized = false;
  struct sigaction winch {};
  winch.sa_handler = OnWinch;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &winch, &g_oldWinch);
  g_stopAsked = g_continued = false;
  g_stopInstalled = false;
  struct sigaction stop {};
  sigaction(SIGTSTP, nullptr, &stop);
  if (fatal && stop.sa_handler != SIG_IGN) {
    stop.sa_handler = OnStop;
    sigemptyset(&stop.sa_mask);
    stop.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &stop, &g_oldStop);
    struct sigaction cont = stop;
    cont.sa_handler = OnContinue;
    sigaction(SIGCONT, &cont, &g_oldCont);
    g_stopInstalled = true;
  }
}

void RemoveHandlers() {
  for (std::size_t i = 0; i < kFatalCount; ++i) {
    // A handler put in after this one (the file views' own) stays: it hands
    // on to the one before it.
    struct sigaction now {};
    if (g_installed[i] && sigaction(kFatalSignals[i], nullptr, &now) == 0 &&
        (now.sa_flags & SA_SIGINFO) != 0 && now.sa_sigaction == OnFatalSignal) {
      sigaction(kFatalSignals[i], &g_oldActions[i], nullptr);
    }
    g_installed[i] = false;
  }
  sigaction(SIGWINCH, &g_oldWinch, nullptr);
  if (g_stopInstalled) {
    sigaction(SIGTSTP, &g_oldStop, nullptr);
    sigaction(SIGCONT, &g_oldCont, nullptr);
  }
  g_stopInstalled = false;
  if (g_wakeWrite >= 0) close(g_wakeWrite);
  if (g_wakeRead >= 0) close(g_wakeRead);
  g_wakeRead = g_wakeWrite = -1;
}

// DOS colour numbers to curses colour numbers.
constexpr short kDosToCurses[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

TerminalFitness CursesTerminal::Probe(const char* term) {
  if (Curses() == nullptr) return TerminalFitness::Unknown;
  int err = 0;
  TERMINAL* saved = *C().curTerm;
  if (C().setupTerm(const_cast<char*>(term), -1, &err) != OK) {
    C().setCurTerm(saved);
    return TerminalFitness::Unknown;
  }
  // A screen the desktop can draw on moves the cursor to any cell.
  const bool addressable = HasCap("cup") && !C().tiGetFlag(const_cast<char*>("hc"));
  C().delCurTerm(*C().curTerm);
  C().setCurTerm(saved);
  return addressable ? TerminalFitness::Screen : TerminalFitness::NoCursorAddressing;
}

struct CursesTerminal::Impl {
  SCREEN* screen = nullptr;
  bool colors16 = false;
  bool colors8 = false;
  std::bitset<256> pairMade;
  bool cursorShown = true;
  bool xtermMouse = false;
  bool windowOps = false;  // the terminal may take size requests
  int sizeRequestWaitMs = 500;
  // The last press, for double clicks.
  bool pressedBefore = false;
  bool lastWasDouble = false;
  std::chrono::steady_clock::time_point lastClick{};
  Point lastClickAt{-1, -1};
  std::uint8_t lastClickButton = 0;
  std::vector<cchar_t> row;
  int inFd = -1;
  int outFd = -1;
  bool inputClosed = false;
  // The size the program was last told of (curses may learn a new size on its own, as when
  // the terminal is resized while it is given to a shell).
  Point reported;
  std::int64_t escapeWaitUs = 1000;
  InputDecoder decoder{LookupKey};

  attr_t Attributes(std::uint8_t a, short& pair) {
    attr_t attrs = A_NORMAL;
    pair = 0;
    const int fg = a & 0x0F, bg = (a >> 4) & 0x07;
    if (a & 0x80) attrs |= A_BLINK;
    if (!colors8) {
      // Monochrome: reverse for light backgrounds, bold for bright text, underline for colour 1.
      if (bg != 0 && (bg == 7 || fg == 0 || fg < bg)) attrs |= A_REVERSE;
      if (fg & 0x08) attrs |= A_BOLD;
      if ((fg & 0x07) == 1 && bg == 0) attrs |= A_UNDERLINE;
      return attrs;
    }
    int f = fg;
    if (!colors16 && (fg & 0x08)) {
      attrs |= A_BOLD;
      f = fg & 0x07;
    }
    // 16 colours: pair 1 + bg * 16 + fg. 8 colours: pair bg * 8 + fg, where pair 0 (black on
    // black) stays the terminal's default pair and is hidden instead.
    const int index = colors16 ? 1 + bg * 16 + f : bg * 8 + f;
    if (index == 0) return attrs | A_INVIS;
    if (!pairMade.test(static_cast<std::size_t>(index))) {
      const short cf = static_cast<short>(kDosToCurses[f & 7] + ((f & 8) ? 8 : 0));
      C().initPair(static_cast<short>(index), cf, kDosToCurses[bg]);
      pairMade.set(static_cast<std::size_t>(index));
    }
    pair = static_cast<short>(index);
    return attrs;
  }

  enum class Wait { Input, Wakeup, Timeout };
  // Waits up to waitUs (negative: without end) for input or a resize and reads what came.
  Wait WaitForInput(std::int64_t waitUs) {
    if (inputClosed) {
      // The terminal has gone: nothing will come; wait out the time without spinning.
      const std::int64_t us = waitUs < 0 ? 1000000 : std::min<std::int64_t>(waitUs, 1000000);
      usleep(static_cast<useconds_t>(us));
      return Wait::Timeout;
    }
    pollfd fds[2] = {{inFd, POLLIN, 0}, {g_wakeRead, POLLIN, 0}};
    timespec ts{};
    timespec* tsp = nullptr;
    if (waitUs >= 0) {
      ts.tv_sec = static_cast<time_t>(waitUs / 1000000);
      ts.tv_nsec = static_cast<long>((waitUs % 1000000) * 1000);
      tsp = &ts;
    }
    const int n = ppoll(fds, g_wakeRead >= 0 ? 2 : 1, tsp, nullptr);
    if (n < 0) return errno == EINTR ? Wait::Wakeup : Wait::Timeout;
    if (n == 0) return Wait::Timeout;
    if (g_wakeRead >= 0 && (fds[1].revents & POLLIN)) {
      char drain[64];
      while (read(g_wakeRead, drain, sizeof drain) > 0) {
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buf[4096];
      const ssize_t got = read(inFd, buf, sizeof buf);
      if (got > 0) {
        decoder.Feed(std::string_view(buf, static_cast<std::size_t>(got)));
        return Wait::Input;
      }
      if (got == 0 || (errno != EINTR && errno != EAGAIN)) inputClosed = true;
    }
    return Wait::Wakeup;
  }

  // The new size after a resize signal, once curses knows it.
  std::optional<TerminalEvent> TakeResize() {
    if (!g_resized.exchange(false)) return std::nullopt;
    winsize ws{};
    if (ioctl(outFd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return std::nullopt;
    if (ws.ws_row != *C().lines || ws.ws_col != *C().cols) C().resizeTerm(ws.ws_row, ws.ws_col);
    const Point now{*C().cols, *C().lines};
    if (now == reported) return std::nullopt;
    reported = now;
    C().clearOk(*C().curScr, TRUE);
    TerminalEvent ev;
    ev.kind = TerminalEvent::Resize;
    ev.newSize = now;
    return ev;
  }

  std::optional<TerminalEvent> EventOf(const DecodedInput& in) {
    TerminalEvent ev;
    if (in.kind == DecodedInput::Key) {
      ev.kind = TerminalEvent::Key;
      ev.key = in.key;
      return ev;
    }
    const MouseReport& m = in.mouse;
    ev.kind = TerminalEvent::Mouse;
    ev.mouse.where = m.where;
    switch (m.action) {
      case MouseReport::Press: {
        // The run's mouse settings: exchanged buttons, and a second press of the same button at
        // the same place within the interval is a double click (a third one is not).
        ev.mouseWhat = evMouseDown;
        ev.mouse.buttons = LogicalButtons(m.button != 0 ? m.button : std::uint8_t{mbLeftButton});
        const auto now = std::chrono::steady_clock::now();
        ev.mouse.doubleClick = pressedBefore && !lastWasDouble && ev.mouse.buttons == lastClickButton &&
                               IsDoubleClick(m.where, lastClickAt,
                                             std::chrono::duration_cast<std::chrono::milliseconds>(now - lastClick));
        pressedBefore = true;
        lastWasDouble = ev.mouse.doubleClick;
        lastClick = now;
        lastClickAt = m.where;
        lastClickButton = ev.mouse.buttons;
        break;
      }
      case MouseReport::Release:
        ev.mouseWhat = evMouseUp;
        break;
      case MouseReport::Motion:
        ev.mouseWhat = evMouseMove;
        ev.mouse.buttons = LogicalButtons(m.button);
        break;
      case MouseReport::WheelUp:
      case MouseReport::WheelDown:
        ev.mouseWhat = evMouseWheel;
        ev.mouse.wheel = m.action == MouseReport::WheelUp ? -1 : 1;
        break;
    }
    return ev;
  }
};

CursesTerminal::CursesTerminal() : CursesTerminal(Options{}) {}

CursesTerminal::CursesTerminal(const Options& o) : impl_(std::make_unique<Impl>()) {
  if (g_screen) throw std::runtime_error("only one curses terminal can be open");
  std::string unloaded;
  if (Curses(&unloaded) == nullptr) throw std::runtime_error("the curses library cannot be loaded: " + unloaded);
  const char* ctype = std::setlocale(LC_CTYPE, nullptr);
  if (!ctype || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0) {
    if (!std::setlocale(LC_CTYPE, "")) std::setlocale(LC_CTYPE, "C.UTF-8");
    ctype = std::setlocale(LC_CTYPE, nullptr);
    if (ctype && (std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0)) std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  std::FILE* out = o.out ? o.out : stdout;
  std::FILE* in = o.in ? o.in : stdin;
  g_restore.inFd = fileno(in);
  g_restore.outFd = fileno(out);
  g_restore.haveTermios = tcgetattr(g_restore.inFd, &g_restore.saved) == 0;
  impl_->inFd = fileno(in);
  impl_->outFd = fileno(out);
  const char* termName = o.term ? o.term : std::getenv("TERM");
  impl_->windowOps = termName != nullptr && std::strncmp(termName, "xterm", 5) == 0;
  impl_->sizeRequestWaitMs = o.sizeRequestWaitMs;
  // The handlers go in before curses starts, so curses leaves these signals to them (its own
  // would end the program without giving back all of the terminal).
  InstallHandlers(o.signalHandlers);
  impl_->screen = C().newTerm(o.term, out, in);
  if (!impl_->screen) {
    RemoveHandlers();
    if (termName == nullptr || *termName == '\0') throw std::runtime_error("TERM is not set");
    throw std::runtime_error(std::string("no description of the terminal type '") + termName + "' (TERM) is installed");
  }
  g_screen = impl_->screen;
  C().setTerm(impl_->screen);
  C().rawMode();
  C().noEcho();
  C().noNewlines();
  C().keyPad(*C().stdScr, TRUE);
  C().metaKeys(*C().stdScr, TRUE);
  C().intrFlush(*C().stdScr, FALSE);
  // Input is read here, not by curses: curses must not hold back screen updates for it.
  C().typeAhead(-1);
  impl_->reported = {*C().cols, *C().lines};
  impl_->escapeWaitUs = EscapeWaitUs(impl_->inFd);
  const char* noColor = std::getenv("NO_COLOR");
  const bool colorWanted = !(noColor && *noColor);
  const int& colors = *C().colors;
  const int& pairs = *C().colorPairs;
  if (colorWanted && C().hasColors() && C().startColor() == OK && colors >= 8 && pairs >= 64) {
    impl_->colors8 = true;
    impl_->colors16 = colors >= 16 && pairs >= 129;
  }
  kind_ = impl_->colors8 ? ScreenKind::Color : ScreenKind::Monochrome;
  if (const char* s = std::getenv("MERO_SCREEN")) {
    if (std::strcmp(s, "bw") == 0) kind_ = ScreenKind::BlackWhite;
    if (std::strcmp(s, "mono") == 0) {
      kind_ = ScreenKind::Monochrome;
      impl_->colors8 = impl_->colors16 = false;
    }
  }
  // xterm-style terminals (their description names a mouse report) get the mouse modes.
  impl_->xtermMouse = o.mouse && HasCap("kmous") && std::strncmp(C().tiGetStr(const_cast<char*>("kmous")), "\033[", 2) == 0;
  if (impl_->xtermMouse) WriteOut(impl_->outFd, kMouseOn);
  // The reset the signal handler writes: plain text, the cursor shown, the keypad in its normal
  // mode, mouse reporting off, the alternate screen left.
  g_restore.resetLen = 0;
  AppendCap("sgr0");
  AppendCap("cnorm");
  AppendCap("rmkx");
  if (impl_->xtermMouse) AppendBytes(kMouseOff, sizeof kMouseOff - 1);
  AppendCap("rmcup");
  g_restore.active = true;
  static bool atexitInstalled = false;
  if (!atexitInstalled) {
    std::atexit(OnExit);
    atexitInstalled = true;
  }
  C().wErase(*C().stdScr);
}

CursesTerminal::~CursesTerminal() {
  C().setTerm(impl_->screen);
  C().endWin();
  if (impl_->xtermMouse) WriteOut(impl_->outFd, kMouseOff);
  PutCap(impl_->outFd, "rmkx");
  g_restore.active = false;
  RemoveHandlers();
  if (g_restore.haveTermios) tcsetattr(g_restore.inFd, TCSANOW, &g_restore.saved);
  C().delScreen(impl_->screen);
  g_screen = nullptr;
  g_restore.resetLen = 0;
}

Point CursesTerminal::Size() const { return {*C().cols, *C().lines}; }

int CursesTerminal::Colors() const { return impl_->colors8 ? *C().colors : 0; }

void CursesTerminal::WriteRow(int x, int y, const Cell* cells, int count) {
  const int lines = *C().lines;
  const int cols = *C().cols;
  if (y < 0 || y >= lines || x >= cols) return;
  if (x < 0) {
    cells -= x;
    count += x;
    x = 0;
  }
  count = std::min(count, cols - x);
  if (count <= 0) return;
  impl_->row.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    wchar_t wc[2] = {static_cast<wchar_t>(Cp437ToUnicode(cells[i].ch)), 0};
    if (cells[i].ch == 0) wc[0] = L' ';
    short pair = 0;
    const attr_t a = impl_->Attributes(cells[i].attr, pair);
    C().setCChar(&impl_->row[static_cast<std::size_t>(i)], wc, a, pair, nullptr);
  }
  if (C().wMove(*C().stdScr, y, x) != ERR) C().wAddWchNStr(*C().stdScr, impl_->row.data(), count);
}

void CursesTerminal::SetCursor(Point where, bool visible) {
  if (visible != impl_->cursorShown) {
    C().cursSet(visible ? 1 : 0);
    impl_->cursorShown = visible;
  }
  if (visible) C().wMove(*C().stdScr, where.y, where.x);
}

void CursesTerminal::Flush() { C().wRefresh(*C().stdScr); }

void CursesTerminal::Suspend() {
  C().endWin();
  if (impl_->xtermMouse) WriteOut(impl_->outFd, kMouseOff);
  PutCap(impl_->outFd, "rmkx");
  g_restore.active = false;
}

void CursesTerminal::Resume() {
  C().resetProgMode();
  PutCap(impl_->outFd, "smkx");
  if (impl_->xtermMouse) WriteOut(impl_->outFd, kMouseOn);
  g_restore.active = true;
  // The terminal may have been resized while the shell had it: the size is looked at again.
  g_resized = true;
  C().clearOk(*C().curScr, TRUE);
  C().wRefresh(*C().stdScr);
}

void CursesTerminal::StopHere() {
  Suspend();
  // The stop itself: the default action, then this handler again once the shell continues us.
  struct sigaction dfl {}, mine {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, &mine);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &mine, nullptr);
  Resume();
  g_continued = false;
}

bool CursesTerminal::RequestSize(Point want) {
  if (!impl_->windowOps || want.x <= 0 || want.y <= 0) return false;
  const std::string request = "\033[8;" + std::to_string(want.y) + ";" + std::to_string(want.x) + "t";
  if (write(g_restore.outFd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) return false;
  // A terminal that allows it resizes its window at once; the resize itself
  // arrives as a Resize event. One that does not stays as it is.
  for (int waited = 0;; waited += 10) {
    winsize ws{};
    if (ioctl(g_restore.outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row == want.y && ws.ws_col == want.x) return true;
    if (waited >= impl_->sizeRequestWaitMs) return false;
    usleep(10000);
  }
}

std::optional<TerminalEvent> CursesTerminal::NextEvent(int timeoutMs) {
  Impl& im = *impl_;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = timeoutMs < 0 ? Clock::time_point::max() : Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (g_stopAsked.exchange(false)) StopHere();
    if (g_continued.exchange(false)) Resume();
    if (std::optional<TerminalEvent> r = im.TakeResize()) return r;
    if (std::optional<DecodedInput> in = im.decoder.Next()) {
      if (std::optional<TerminalEvent> e = im.EventOf(*in)) return e;
      continue;
    }
    // Bytes held back wait a short while for the rest of their sequence, whatever the caller's
    // timeout; otherwise the wait lasts until the caller's deadline.
    const InputDecoder::Waiting holding = im.decoder.Holding();
    std::int64_t waitUs;
    if (holding == InputDecoder::Waiting::AfterEscape) {
      waitUs = im.escapeWaitUs;
    } else if (holding == InputDecoder::Waiting::RestOfSequence) {
      waitUs = kSequenceWaitUs;
    } else if (deadline == Clock::time_point::max()) {
      waitUs = -1;
    } else {
      waitUs = std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count());
    }
    const Impl::Wait w = im.WaitForInput(waitUs);
    if (w == Impl::Wait::Input || w == Impl::Wait::Wakeup) continue;
    if (holding != InputDecoder::Waiting::Nothing) {
      // Nothing more came: the held bytes are taken as they stand (Esc alone, say).
      if (std::optional<DecodedInput> in = im.decoder.Next(true))
        if (std::optional<TerminalEvent> e = im.EventOf(*in)) return e;
      continue;
    }
    if (Clock::now() >= deadline) return std::nullopt;
  }
}

}  // namespace tui
