// The curses library, loaded the first time a terminal needs it instead of at
// every start of the program (a lesson on the console never needs it): the
// functions and variables of it the terminal uses, in one table.
#pragma once

#include <curses.h>
#include <term.h>
// term.h names every capability as a macro; these would clash with the framework's fields.
#undef buttons
#undef lines
#undef columns

#include <string>

namespace tui {

struct CursesLibrary {
  decltype(&::setupterm) setupTerm;
  decltype(&::set_curterm) setCurTerm;
  decltype(&::del_curterm) delCurTerm;
  decltype(&::tigetstr) tiGetStr;
  decltype(&::tigetflag) tiGetFlag;
  decltype(&::key_defined) keyDefined;
  decltype(&::keyname) keyName;
  decltype(&::newterm) newTerm;
  decltype(&::set_term) setTerm;
  decltype(&::delscreen) delScreen;
  decltype(&::endwin) endWin;
  decltype(&::raw) rawMode;
  decltype(&::noecho) noEcho;
  decltype(&::nonl) noNewlines;
  decltype(&::keypad) keyPad;
  decltype(&::meta) metaKeys;
  decltype(&::intrflush) intrFlush;
  decltype(&::typeahead) typeAhead;
  decltype(&::has_colors) hasColors;
  decltype(&::start_color) startColor;
  decltype(&::init_pair) initPair;
  decltype(&::curs_set) cursSet;
  decltype(&::wmove) wMove;
  decltype(&::wrefresh) wRefresh;
  decltype(&::werase) wErase;
  decltype(&::wadd_wchnstr) wAddWchNStr;
  decltype(&::setcchar) setCChar;
  decltype(&::reset_prog_mode) resetProgMode;
  decltype(&::resizeterm) resizeTerm;
  decltype(&::clearok) clearOk;
  // The library's variables.
  TERMINAL** curTerm;
  WINDOW** stdScr;
  WINDOW** curScr;
  int* lines;
  int* cols;
  int* colors;
  int* colorPairs;
};

// The table, loaded on the first call; nullptr when the library cannot be
// loaded, with why in error.
const CursesLibrary* Curses(std::string* error = nullptr);

}  // namespace tui
