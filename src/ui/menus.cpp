// The menu tree of the lesson desktop.
#include "ui/menus.h"

#include <string>

#include "tui/editor.h"
#include "tui/keys.h"
#include "tui/menu.h"
#include "tui/menu_view.h"

namespace mero {

namespace {

using tui::NewItem;
using tui::NewLine;
using tui::NewMenu;
using tui::NewSubMenu;

// An item of a feature installed separately (desktop_features.h): its command
// starts disabled, so the item is shown but cannot be chosen until the
// feature enables it.
tui::MenuItem Later(tui::MenuItem item) { return item; }

}  // namespace

// These are the commands of the items wrapped in Later below. Later returns its item unchanged, so
// the wrapping alone disables nothing: an item added with it needs its command in this list too.
// Copy and the three search items are not wrapped, and their commands are left out here.
const std::vector<tui::Command>& FeatureCommands() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<tui::Command> commands = {
      cmComment, cmOpenNotes, cmNewNotes, cmSave, cmGotoNotes, cmPrintSetup, cmPrint,
      cmDosShell, tui::cmUndo, tui::cmCut, tui::cmPaste, cmShowClipboard, tui::cmClear,
      cmCalendar, cmCalculator, cmQuestionOptions, cmMouse, cmColors, cmVideoMode};
  return commands;
}

// The text shown for a key and the key code are separate arguments, and nothing here ties them
// together. About answers to F8 but shows no key, while Find shows "Ctrl-Q F" with key code 0.
// When a key changes, both have to be edited.
tui::MenuBar* NewLessonMenuBar(const tui::Rect& bounds) {
  // The cast is needed because a std::string can be joined with a char but not with an unsigned
  // char. The tildes mark the character as the caption's hot key, like the letters in the other
  // captions.
  const std::string system = std::string("~") + static_cast<char>(kSystemMenuChar) + "~";
  // The tildes enclose each caption's hot letter, and within a submenu no letter is used twice.
  // That is why Print Setup takes R beside Print's P, and Cut takes T beside Copy's C. A new item
  // needs a letter still free in its submenu. The last number of an item, and the second argument
  // of a submenu, is its help context, with 0 for none.
  tui::Menu menu = NewMenu(
      NewSubMenu(system, 0, NewMenu(NewItem("~A~bout MERO...", "", tui::kbF8, cmAbout, 0))),
      NewSubMenu("~F~ile", 0,
                 NewMenu(Later(NewItem("~C~omment...", "F9", tui::kbF9, cmComment, 0)), NewLine(),
                         Later(NewItem("~O~pen Notes...", "F3", tui::kbF3, cmOpenNotes, 0)),
                         Later(NewItem("~N~ew Notes", "F4", tui::kbF4, cmNewNotes, 0)),
                         Later(NewItem("~S~ave Notes", "F2", tui::kbF2, cmSave, 0)),
                         Later(NewItem("~G~oto Notes", "F6", tui::kbF6, cmGotoNotes, 0)), NewLine(),
                         Later(NewItem("P~r~int Setup...", "Alt-F7", tui::kbAltF7, cmPrintSetup, 0)),
                         Later(NewItem("~P~rint...", "Shift-F7", tui::kbShiftF7, cmPrint, 0)), NewLine(),
                         Later(NewItem("~D~OS Shell", "", 0, cmDosShell, 0)),
                         NewItem("E~x~it", "F7", tui::kbF7, tui::cmQuit, 0))),
      NewSubMenu("~E~dit", 0,
                 NewMenu(Later(NewItem("~U~ndo", "", 0, tui::cmUndo, 0)), NewLine(),
                         Later(NewItem("Cu~t~", "Shift-Del", tui::kbShiftDel, tui::cmCut, 0)),
                         NewItem("~C~opy", "Ctrl-Ins", tui::kbCtrlIns, tui::cmCopy, 0),
                         Later(NewItem("~P~aste", "Shift-Ins", tui::kbShiftIns, tui::cmPaste, 0)),
                         Later(NewItem("~S~how clipboard", "", 0, cmShowClipboard, 0)), NewLine(),
                         Later(NewItem("C~l~ear", "Ctrl-Del", tui::kbCtrlDel, tui::cmClear, 0)), NewLine(),
                         // The notes editors' search, enabled while one has the focus.
                         NewItem("~F~ind...", "Ctrl-Q F", 0, tui::cmFind, 0),
                         NewItem("~R~eplace...", "Ctrl-Q A", 0, tui::cmReplace, 0),
                         NewItem("Search ~a~gain", "Ctrl-L", tui::CtrlKey('L'), tui::cmSearchAgain, 0))),
      NewSubMenu("~W~indow", 0,
                 NewMenu(NewItem("~R~esize/move", "Ctrl-F5", tui::kbCtrlF5, tui::cmResize, 19),
                         NewItem("~Z~oom", "F5", tui::kbF5, tui::cmZoom, 20),
                         NewItem("~N~ext", "Shift-F3", tui::kbShiftF3, tui::cmNext, 23),
                         NewItem("~C~lose", "Alt-F3", tui::kbAltF3, tui::cmClose, 25),
                         NewItem("~T~ile", "", 0, tui::cmTile, 21),
                         NewItem("C~a~scade", "", 0, tui::cmCascade, 22), NewLine(),
                         Later(NewItem("Ca~l~endar", "", 0, cmCalendar, 5)),
                         Later(NewItem("Calc~u~lator", "", 0, cmCalculator, 4)))),
      NewSubMenu("~O~ptions", 26,
                 NewMenu(Later(NewItem("~Q~uestions...", "", 0, cmQuestionOptions, 0)),
                         Later(NewItem("~M~ouse...", "", 0, cmMouse, 27)),
                         Later(NewItem("~C~olors...", "", 0, cmColors, 28)),
                         Later(NewItem("~V~ideo mode", "", 0, cmVideoMode, 0)))));
  // The tree is moved into the bar, so menu must not be used after this. The bar is allocated with
  // new and returned as a plain pointer, for the caller to insert or free.
  return new tui::MenuBar(bounds, std::move(menu));
}

}  // namespace mero
