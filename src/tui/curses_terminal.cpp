// The one file that talks to curses: output of cells, colour pairs, input decoding, mouse, resize,
// and restoring the terminal.
#include "tui/curses_terminal.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <bitset>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "tui/cp437.h"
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
  char reset[256] = {};
  std::size_t resetLen = 0;
};

RestoreState g_restore;
SCREEN* g_screen = nullptr;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGHUP, SIGINT, SIGQUIT};
struct sigaction g_oldActions[sizeof kFatalSignals / sizeof kFatalSignals[0]];

void RestoreTty() {
  if (!g_restore.active.exchange(false)) return;
  if (g_restore.outFd >= 0 && g_restore.resetLen > 0) {
    ssize_t r = write(g_restore.outFd, g_restore.reset, g_restore.resetLen);
    (void)r;
  }
  if (g_restore.haveTermios) tcsetattr(g_restore.inFd, TCSANOW, &g_restore.saved);
}

extern "C" void OnFatalSignal(int sig) {
  RestoreTty();
  signal(sig, SIG_DFL);
  raise(sig);
}

extern "C" void OnExit() {
  if (!g_restore.active.load()) return;
  if (g_screen) endwin();
  RestoreTty();
}

void AppendCap(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (!s || s == reinterpret_cast<char*>(-1)) return;
  const std::size_t n = std::strlen(s);
  if (g_restore.resetLen + n >= sizeof g_restore.reset) return;
  std::memcpy(g_restore.reset + g_restore.resetLen, s, n);
  g_restore.resetLen += n;
}

// DOS colour numbers to curses colour numbers.
constexpr short kDosToCurses[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

struct CursesTerminal::Impl {
  SCREEN* screen = nullptr;
  bool colors16 = false;
  bool colors8 = false;
  std::bitset<256> pairMade;
  bool cursorShown = true;
  bool xtermMouse = false;
  int mouseButtons = 0;
  bool windowOps = false;  // the terminal may take size requests
  int sizeRequestWaitMs = 500;
  std::chrono::steady_clock::time_point lastClick{};
  Point lastClickAt{-1, -1};
  std::vector<cchar_t> row;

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
      init_pair(static_cast<short>(index), cf, kDosToCurses[bg]);
      pairMade.set(static_cast<std::size_t>(index));
    }
    pair = static_cast<short>(index);
    return attrs;
  }
};

CursesTerminal::CursesTerminal() : CursesTerminal(Options{}) {}

CursesTerminal::CursesTerminal(const Options& o) : impl_(std::make_unique<Impl>()) {
  if (g_screen) throw std::runtime_error("only one curses terminal can be open");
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
  const char* termName = o.term ? o.term : std::getenv("TERM");
  impl_->windowOps = termName != nullptr && std::strncmp(termName, "xterm", 5) == 0;
  impl_->sizeRequestWaitMs = o.sizeRequestWaitMs;
  impl_->screen = newterm(o.term, out, in);
  if (!impl_->screen) throw std::runtime_error("cannot open the terminal");
  g_screen = impl_->screen;
  set_term(impl_->screen);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(25);
  intrflush(stdscr, FALSE);
  const char* noColor = std::getenv("NO_COLOR");
  const bool colorWanted = !(noColor && *noColor);
  if (colorWanted && has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS >= 64) {
    impl_->colors8 = true;
    impl_->colors16 = COLORS >= 16 && COLOR_PAIRS >= 129;
  }
  kind_ = impl_->colors8 ? ScreenKind::Color : ScreenKind::Monochrome;
  if (const char* s = std::getenv("MERO_SCREEN")) {
    if (std::strcmp(s, "bw") == 0) kind_ = ScreenKind::BlackWhite;
    if (std::strcmp(s, "mono") == 0) {
      kind_ = ScreenKind::Monochrome;
      impl_->colors8 = impl_->colors16 = false;
    }
  }
  if (o.mouse) {
    mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
    mouseinterval(0);
    // xterm-style terminals report motion while a button is held (drags) only in mode 1002.
    char* kmous = tigetstr(const_cast<char*>("kmous"));
    impl_->xtermMouse = kmous && kmous != reinterpret_cast<char*>(-1) && std::strncmp(kmous, "\033[", 2) == 0;
    if (impl_->xtermMouse) putp("\033[?1002h");
  }
  // The reset the signal handler writes: leave the alternate screen, show the cursor, plain text,
  // mouse reporting off.
  AppendCap("sgr0");
  AppendCap("cnorm");
  AppendCap("rmcup");
  if (o.mouse && tigetstr(const_cast<char*>("kmous")) && tigetstr(const_cast<char*>("kmous")) != reinterpret_cast<char*>(-1)) {
    const char off[] = "\033[?1000l\033[?1002l\033[?1003l\033[?1006l";
    if (g_restore.resetLen + sizeof off < sizeof g_restore.reset) {
      std::memcpy(g_restore.reset + g_restore.resetLen, off, sizeof off - 1);
      g_restore.resetLen += sizeof off - 1;
    }
  }
  g_restore.active = true;
  static bool atexitInstalled = false;
  if (!atexitInstalled) {
    std::atexit(OnExit);
    atexitInstalled = true;
  }
  if (o.signalHandlers) {
    for (std::size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i) {
      struct sigaction sa {};
      sa.sa_handler = OnFatalSignal;
      sigemptyset(&sa.sa_mask);
      sigaction(kFatalSignals[i], &sa, &g_oldActions[i]);
    }
  }
  erase();
}

CursesTerminal::~CursesTerminal() {
  set_term(impl_->screen);
  if (impl_->xtermMouse) putp("\033[?1002l");
  endwin();
  g_restore.active = false;
  for (std::size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i) sigaction(kFatalSignals[i], &g_oldActions[i], nullptr);
  if (g_restore.haveTermios) tcsetattr(g_restore.inFd, TCSANOW, &g_restore.saved);
  delscreen(impl_->screen);
  g_screen = nullptr;
  g_restore.resetLen = 0;
}

Point CursesTerminal::Size() const { return {COLS, LINES}; }

int CursesTerminal::Colors() const { return impl_->colors8 ? COLORS : 0; }

void CursesTerminal::WriteRow(int x, int y, const Cell* cells, int count) {
  if (y < 0 || y >= LINES || x >= COLS) return;
  if (x < 0) {
    cells -= x;
    count += x;
    x = 0;
  }
  count = std::min(count, COLS - x);
  if (count <= 0) return;
  impl_->row.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    wchar_t wc[2] = {static_cast<wchar_t>(Cp437ToUnicode(cells[i].ch)), 0};
    if (cells[i].ch == 0) wc[0] = L' ';
    short pair = 0;
    const attr_t a = impl_->Attributes(cells[i].attr, pair);
    setcchar(&impl_->row[static_cast<std::size_t>(i)], wc, a, pair, nullptr);
  }
  mvadd_wchnstr(y, x, impl_->row.data(), count);
}

void CursesTerminal::SetCursor(Point where, bool visible) {
  if (visible != impl_->cursorShown) {
    curs_set(visible ? 1 : 0);
    impl_->cursorShown = visible;
  }
  if (visible) move(where.y, where.x);
}

void CursesTerminal::Flush() { refresh(); }

void CursesTerminal::Suspend() {
  if (impl_->xtermMouse) putp("\033[?1002l");
  endwin();
  g_restore.active = false;
}

void CursesTerminal::Resume() {
  reset_prog_mode();
  if (impl_->xtermMouse) putp("\033[?1002h");
  g_restore.active = true;
  clearok(curscr, TRUE);
  refresh();
}

bool CursesTerminal::RequestSize(Point want) {
  if (!impl_->windowOps || want.x <= 0 || want.y <= 0) return false;
  const std::string request = "\033[8;" + std::to_string(want.y) + ";" + std::to_string(want.x) + "t";
  if (write(g_restore.outFd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) return false;
  // A terminal that allows it resizes its window at once; the resize itself
  // arrives as KEY_RESIZE. One that does not stays as it is.
  for (int waited = 0;; waited += 10) {
    winsize ws{};
    if (ioctl(g_restore.outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row == want.y && ws.ws_col == want.x) return true;
    if (waited >= impl_->sizeRequestWaitMs) return false;
    usleep(10000);
  }
}

std::optional<TerminalEvent> CursesTerminal::NextEvent(int timeoutMs) {
  wtimeout(stdscr, timeoutMs);
  wint_t ch = 0;
  const int r = wget_wch(stdscr, &ch);
  if (r == ERR) return std::nullopt;
  TerminalEvent ev;
  if (r == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) {
      ev.kind = TerminalEvent::Resize;
      ev.newSize = {COLS, LINES};
      return ev;
    }
    if (ch == KEY_MOUSE) {
      MEVENT m;
      if (getmouse(&m) != OK) return std::nullopt;
      ev.kind = TerminalEvent::Mouse;
      ev.mouse.where = {m.x, m.y};
      const mmask_t b = m.bstate;
      if (b & (BUTTON1_PRESSED | BUTTON3_PRESSED)) {
        ev.mouseWhat = evMouseDown;
        impl_->mouseButtons = LogicalButtons((b & BUTTON1_PRESSED) ? mbLeftButton : mbRightButton);
        const auto now = std::chrono::steady_clock::now();
        ev.mouse.doubleClick = IsDoubleClick(ev.mouse.where, impl_->lastClickAt,
                                             std::chrono::duration_cast<std::chrono::milliseconds>(now - impl_->lastClick));
        impl_->lastClick = ev.mouse.doubleClick ? std::chrono::steady_clock::time_point{} : now;
        impl_->lastClickAt = ev.mouse.where;
      } else if (b & (BUTTON1_RELEASED | BUTTON3_RELEASED)) {
        ev.mouseWhat = evMouseUp;
        impl_->mouseButtons = 0;
      } else if (b & (BUTTON1_CLICKED | BUTTON3_CLICKED)) {
        // Some terminals report only the click; deliver it as a press now and a release next.
        ev.mouseWhat = evMouseDown;
        ungetmouse(&m);
        impl_->mouseButtons = 0;
      } else if (b & REPORT_MOUSE_POSITION) {
        ev.mouseWhat = evMouseMove;
      } else {
        return std::nullopt;
      }
      ev.mouse.buttons = static_cast<std::uint8_t>(ev.mouseWhat == evMouseUp ? 0 : impl_->mouseButtons);
      if (ev.mouseWhat == evMouseDown && !ev.mouse.buttons) ev.mouse.buttons = mbLeftButton;
      return ev;
    }
    const char* name = keyname(static_cast<int>(ch));
    std::optional<KeyInfo> k = name ? DecodeKeyName(name) : std::nullopt;
    if (!k) return std::nullopt;
    ev.key = *k;
    return ev;
  }
  if (ch == 27) {
    // Esc alone, Alt plus a key, or a sequence the terminal description does not name.
    wtimeout(stdscr, 30);
    wint_t next = 0;
    const int r2 = wget_wch(stdscr, &next);
    if (r2 == ERR || (r2 == OK && next == 27)) {
      // Esc alone; a second Esc right behind it is a key of its own.
      if (r2 == OK) unget_wch(static_cast<wchar_t>(next));
      ev.key = {kbEsc, 0};
      return ev;
    }
    if (r2 == KEY_CODE_YES) {
      const char* name = keyname(static_cast<int>(next));
      std::optional<KeyInfo> k = name ? DecodeKeyName(name) : std::nullopt;
      if (!k) return std::nullopt;
      ev.key = *ModifiedKey(k->code, 3);
      return ev;
    }
    if (next == '[' || next == 'O') {
      std::string seq = "\x1b";
      seq.push_back(static_cast<char>(next));
      for (int i = 0; i < 16; ++i) {
        wint_t c = 0;
        if (wget_wch(stdscr, &c) != OK) break;
        seq.push_back(static_cast<char>(c));
        if (c >= 0x40 && c <= 0x7E) break;
      }
      std::optional<KeyInfo> k = DecodeEscapeSequence(seq);
      if (!k) return std::nullopt;
      ev.key = *k;
      return ev;
    }
    std::optional<KeyInfo> k = DecodeAltChar(next);
    if (!k) return std::nullopt;
    ev.key = *k;
    return ev;
  }
  std::optional<KeyInfo> k = DecodeChar(static_cast<char32_t>(ch));
  if (!k) return std::nullopt;
  ev.key = *k;
  return ev;
}

}  // namespace tui
