// The curses library's table: the shared library opened by its name when the
// program was built, each function and variable looked up once; or, in a
// build that links the library, the table of what is linked.
#include "tui/curses_library.h"

#include "build_config.h"

#if MERO_CURSES_LOADED
#include <dlfcn.h>
#endif

namespace tui {
namespace {

// Provides the curses functions and variables through one table of pointers. MERO_CURSES_LOADED
// selects which Load is built: one looks the names up in a library opened at run time, the other
// takes the addresses of the linked symbols. Curses runs Load once and hands out the table, or
// null and the reason, so callers must check the result before using it.
struct Loaded {
  CursesLibrary table{};
  bool ok = false;
  std::string error;
};

#if MERO_CURSES_LOADED

// T comes from the table's field, which gives the untyped address its proper type. Only the first
// name not found is kept for the message.
template <class T>
void Take(void* library, const char* name, T& to, std::string& missing) {
  void* p = dlsym(library, name);
  if (p == nullptr && missing.empty()) missing = name;
  to = reinterpret_cast<T>(p);
}

Loaded Load() {
  Loaded l;
  // RTLD_NOW makes unresolved functions fail here rather than at a later call, and RTLD_LOCAL
  // keeps the library's names from resolving symbols of libraries loaded afterwards.
  void* library = dlopen(MERO_CURSES_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // dlerror may return null, and a std::string must not be assigned from that.
    const char* why = dlerror();
    l.error = why != nullptr ? why : MERO_CURSES_LIBRARY " could not be loaded";
    return l;
  }
  CursesLibrary& c = l.table;
  std::string missing;
  Take(library, "setupterm", c.setupTerm, missing);
  Take(library, "set_curterm", c.setCurTerm, missing);
  Take(library, "del_curterm", c.delCurTerm, missing);
  Take(library, "tigetstr", c.tiGetStr, missing);
  Take(library, "tigetflag", c.tiGetFlag, missing);
  Take(library, "key_defined", c.keyDefined, missing);
  Take(library, "keyname", c.keyName, missing);
  Take(library, "newterm", c.newTerm, missing);
  Take(library, "set_term", c.setTerm, missing);
  Take(library, "delscreen", c.delScreen, missing);
  Take(library, "endwin", c.endWin, missing);
  Take(library, "raw", c.rawMode, missing);
  Take(library, "noecho", c.noEcho, missing);
  Take(library, "nonl", c.noNewlines, missing);
  Take(library, "keypad", c.keyPad, missing);
  Take(library, "meta", c.metaKeys, missing);
  Take(library, "intrflush", c.intrFlush, missing);
  Take(library, "typeahead", c.typeAhead, missing);
  Take(library, "has_colors", c.hasColors, missing);
  Take(library, "start_color", c.startColor, missing);
  Take(library, "init_pair", c.initPair, missing);
  Take(library, "curs_set", c.cursSet, missing);
  Take(library, "wmove", c.wMove, missing);
  Take(library, "wrefresh", c.wRefresh, missing);
  Take(library, "werase", c.wErase, missing);
  Take(library, "wadd_wchnstr", c.wAddWchNStr, missing);
  Take(library, "setcchar", c.setCChar, missing);
  Take(library, "reset_prog_mode", c.resetProgMode, missing);
  Take(library, "resizeterm", c.resizeTerm, missing);
  Take(library, "clearok", c.clearOk, missing);
  // From here on the names are variables. The table keeps their addresses, so reading through
  // lines or cols gives the current value, not a copy from load time.
  Take(library, "cur_term", c.curTerm, missing);
  Take(library, "stdscr", c.stdScr, missing);
  Take(library, "curscr", c.curScr, missing);
  Take(library, "LINES", c.lines, missing);
  Take(library, "COLS", c.cols, missing);
  Take(library, "COLORS", c.colors, missing);
  Take(library, "COLOR_PAIRS", c.colorPairs, missing);
  if (!missing.empty()) {
    l.error = MERO_CURSES_LIBRARY " has no " + missing;
    // Addresses already taken are invalid after this; ok is still false, so Curses does not hand
    // the table out.
    dlclose(library);
    return l;
  }
  // The library stays open on success, because the table points into it.
  l.ok = true;
  return l;
}

#else

Loaded Load() {
  Loaded l;
  // Filled by position, so the order must be that of the struct's fields. Swapping two of the same
  // type, such as raw and noecho, would still compile.
  l.table = CursesLibrary{&::setupterm, &::set_curterm, &::del_curterm, &::tigetstr, &::tigetflag,
                          &::key_defined, &::keyname, &::newterm, &::set_term, &::delscreen,
                          &::endwin, &::raw, &::noecho, &::nonl, &::keypad,
                          &::meta, &::intrflush, &::typeahead, &::has_colors, &::start_color,
                          &::init_pair, &::curs_set, &::wmove, &::wrefresh, &::werase,
                          &::wadd_wchnstr, &::setcchar, &::reset_prog_mode, &::resizeterm, &::clearok,
                          &cur_term, &stdscr, &curscr, &LINES, &COLS, &COLORS, &COLOR_PAIRS};
  l.ok = true;
  return l;
}

#endif

}  // namespace

const CursesLibrary* Curses(std::string* error) {
  // Initialized once, even with several threads calling. A failure is kept as well: later calls
  // report the same error without trying again.
  static const Loaded loaded = Load();
  if (!loaded.ok && error != nullptr) *error = loaded.error;
  return loaded.ok ? &loaded.table : nullptr;
}

}  // namespace tui
