// A small desktop for screen tests: menu bar with submenus and key hints, a status line with two
// definitions chosen by help context, and a dialog holding every control.
#pragma once

#include "screen_fixture.h"
#include "tui/button.h"
#include "tui/cluster.h"
#include "tui/dialog.h"
#include "tui/input_line.h"
#include "tui/label.h"
#include "tui/list_viewer.h"
#include "tui/menu_view.h"
#include "tui/scroll_bar.h"
#include "tui/static_text.h"
#include "tui/status_line.h"

namespace tui::testing {

// Builds the fixed views that screen tests draw and operate: a menu bar and status line for an
// application, and a dialog with its controls already filled in. AddDemoMenusAndStatus installs
// the first two, using the demo commands together with the framework's own. ControlsDialog is
// separate and keeps pointers to the controls a test wants to reach; they are valid only as long
// as its dialog.
enum : Command { cmDemoOpen = 200, cmDemoSave = 201, cmDemoAbout = 202, cmDemoBack = 203, cmDemoHistory = 204 };
// The lowest help context of the second status definition below, so a view with this context gets
// the "Go Back" line; 4999 would still get the first.
constexpr std::uint16_t hcGoBack = 5000;

inline void AddDemoMenusAndStatus(Application& app) {
  app.SetMenuBar(new MenuBar(app.MenuBarRect(),
      NewMenu(NewSubMenu("~\xF0~", 0, NewMenu(NewItem("~A~bout...", "F8", kbF8, cmDemoAbout))),
              NewSubMenu("~F~ile", 0,
                         NewMenu(NewItem("~O~pen...", "F3", kbF3, cmDemoOpen), NewItem("~S~ave", "F2", kbF2, cmDemoSave),
                                 NewLine(), NewItem("E~x~it", "Alt-X", KeyByName("Alt-X"), cmQuit))),
              NewSubMenu("~W~indow", 0,
                         NewMenu(NewItem("~Z~oom", "F5", kbF5, cmZoom, 20), NewItem("~N~ext", "Shift-F3", kbShiftF3, cmNext, 23),
                                 NewItem("~C~lose", "Alt-F3", kbAltF3, cmClose, 25))))));
  std::vector<StatusDef> defs;
  // Esc and F10 have empty texts, so they carry a command without a label, while the History entry
  // has a label but key code 0.
  defs.push_back({0, 4999, {{"", kbEsc, cmClose}, {"~F1~ Help", kbF1, cmHelp}, {"~Alt-X~ Exit", KeyByName("Alt-X"), cmQuit},
                            {"~PgUp~ History", 0, cmDemoHistory}, {"", kbF10, cmMenu}}});
  defs.push_back({5000, 0xFFFF, {{"~Alt-G~o Back", KeyByName("Alt-G"), cmDemoBack}}});
  app.SetStatusLine(new StatusLine(app.StatusLineRect(), std::move(defs)));
}

// Every control in one dialog; the dialog owns them.
struct ControlsDialog {
  ControlsDialog() : dialog(Rect(4, 1, 74, 21), "Every Control") {
    // Positions are relative to the dialog, not the screen. Each control is created before its
    // label, because the label takes a pointer to it.
    name = new InputLine(Rect(12, 2, 34, 3), 40);
    dialog.Insert(name);
    dialog.Insert(new Label(Rect(2, 2, 11, 3), "~N~ame:", name));
    radio = new RadioButtons(Rect(3, 5, 22, 8), {"~T~ile", "~C~ascade", "~F~loat"});
    dialog.Insert(radio);
    dialog.Insert(new Label(Rect(2, 4, 12, 5), "~L~ayout", radio));
    checks = new CheckBoxes(Rect(24, 5, 62, 7), {"~E~xpose", "~S~tick to Bottom", "~W~rap", "~B~eep"});
    dialog.Insert(checks);
    dialog.Insert(new Label(Rect(23, 4, 33, 5), "F~o~rmat", checks));
    auto* bar = new ScrollBar(Rect(33, 10, 34, 15));
    dialog.Insert(bar);
    // The bar has to exist first, as the list takes it here. The list ends before column 33, where
    // the bar stands, and both cover rows 10 to 14.
    list = new SortedListBox(Rect(3, 10, 33, 15), 1, bar);
    dialog.Insert(list);
    dialog.Insert(new Label(Rect(2, 9, 12, 10), "~I~tems", list));
    // The literal is split after \x03 because a hex escape takes every hex digit that follows:
    // joined to "Centred" it would read on through the C and e.
    dialog.Insert(new StaticText(Rect(36, 9, 68, 12), "\x03" "Centred line\rA plain line that wraps at words."));
    ok = new Button(Rect(36, 13, 48, 15), "O~K~", cmOK, bfDefault);
    dialog.Insert(ok);
    dialog.Insert(new Button(Rect(50, 13, 62, 15), "Cancel", cmCancel, bfNormal));
    disabled = new Button(Rect(36, 16, 48, 18), "~H~elp", cmHelp, bfNormal);
    dialog.Insert(disabled);
    std::vector<std::string> items;
    for (const char* w : {"Apple", "Apricot", "Banana", "Blueberry", "Cherry", "Date", "Fig", "Grape", "Kiwi", "Lemon"})
      items.emplace_back(w);
    // Ten words for a list five rows high in one column, so half of them lie outside the view.
    list->NewList(std::move(items));
    name->SetText("Ada Lovelace");
    // Binary 0101, one bit per box from the lowest: Expose and Wrap are checked. The radio value
    // is an index from 0, so 1 is Cascade.
    checks->value = 0x0005;
    radio->value = 1;
    // Done after all the inserts, so that the name line is the current control when a test starts.
    name->Select();
  }
  Dialog dialog;
  InputLine* name;
  RadioButtons* radio;
  CheckBoxes* checks;
  SortedListBox* list;
  Button* ok;
  Button* disabled;
};

}  // namespace tui::testing
