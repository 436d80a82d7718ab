// Controls, menus, status line and windows driven by keys and mouse: input line editing, list search,
// menu choices and key bindings, status keys, clicks, double clicks, drags, close, zoom and resize.
#include <gtest/gtest.h>

#include "demo_desktop.h"
#include "tui/clipboard.h"
#include "tui/desktop.h"
#include "tui/frame.h"
#include "tui/window.h"

namespace tui {
namespace {

using testing::ControlsDialog;
using testing::Screen;

// An input line of at most 10 characters holding "start", selected, after the keys.
struct LineAfter {
  std::string text;
  int cursor;
};
LineAfter InputLineAfter(std::string_view keys) {
  Screen s;
  Dialog d(Rect(0, 0, 40, 8), "Edit");
  auto* line = new InputLine(Rect(2, 2, 10, 3), 10);
  d.Insert(line);
  line->SetText("start");
  line->Select();
  s.term.PushKeys(keys);
  s.term.PushKeys("Esc");
  s.app->ExecDialog(&d);
  return {line->Text(), line->CursorPos()};
}

TEST(InputLineEditing, KeysEditScrollAndSelect) {
  const struct { const char* keys; const char* text; int cursor; } cases[] = {
      {"\"abc\"", "abc", 3},                    // typing replaces the text selected on focus
      {"End \"de\"", "startde", 7},
      {"Home Del Del", "art", 0},
      {"End Backspace Backspace", "sta", 3},
      {"End Shift-Left Shift-Left \"X\"", "staX", 4},
      {"Home Ins \"AB\"", "ABart", 2},            // Ins switches to overwrite
      {"End \"0123456789\"", "start01234", 10},  // stops at the maximum length
      {"Ctrl-Y \"z\"", "z", 1},
  };
  for (const auto& c : cases) {
    const LineAfter after = InputLineAfter(c.keys);
    EXPECT_EQ(after.text, c.text) << c.keys;
    EXPECT_EQ(after.cursor, c.cursor) << c.keys;
  }
}

TEST(InputLineEditing, CutCopyAndPasteThroughTheClipboard) {
  const struct {
    const char* keys;
    const char* clipboardBefore;
    const char* text;
    const char* clipboardAfter;
  } cases[] = {
      {"Shift-Ins", "36", "36", "36"},                      // replaces the text selected on focus
      {"End Shift-Ins", "36\rsecond line", "start36", "36\rsecond line"},  // the first line only
      {"End Shift-Ins", "0123456789", "start01234", "0123456789"},         // as much as fits
      {"Home Shift-Right Shift-Right Ctrl-Ins", "", "start", "st"},
      {"Home Shift-Right Shift-Del", "", "tart", "s"},
      {"End Ctrl-Ins", "kept", "start", "kept"},           // nothing selected: nothing copied
  };
  for (const auto& c : cases) {
    std::string clipboard = c.clipboardBefore;
    SetEditorClipboard(&clipboard);
    EXPECT_EQ(InputLineAfter(c.keys).text, c.text) << c.keys;
    EXPECT_EQ(clipboard, c.clipboardAfter) << c.keys;
    SetEditorClipboard(nullptr);
  }
}

TEST(InputLineEditing, LongTextScrollsWithArrowsAndDataRecordRoundTrips) {
  Screen s;
  Dialog d(Rect(0, 0, 40, 8), "Edit");
  auto* line = new InputLine(Rect(2, 2, 10, 3), 20);
  d.Insert(line);
  s.app->GetDesktop()->Insert(&d);
  line->SetText("abcdefghijklmnop");
  s.Text();
  line->Select();
  Event end = Event::Key(kbEnd);
  line->HandleEvent(end);
  // Six text cells: the cursor sits after the last character, the left arrow shows.
  EXPECT_EQ(line->FirstPos(), 11);
  // Row 3 of the screen is row 2 of the dialog (the desktop starts on row 1).
  EXPECT_TRUE(s.term.Row(3).starts_with("║ ◄lmnop   ")) << s.term.Row(3);
  unsigned char rec[21] = {};
  line->GetData(rec);
  EXPECT_EQ(rec[0], 16);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(rec + 1), 16), "abcdefghijklmnop");
  rec[0] = 3;
  line->SetData(rec);
  EXPECT_EQ(line->Text(), "abc");
  s.app->GetDesktop()->Remove(&d);
}

TEST(SortedListBoxSearch, TypedLettersFocusTheFirstMatchingItem) {
  const struct { const char* keys; int focused; const char* search; } cases[] = {
      {"b", 2, "b"}, {"b l", 3, "bl"}, {"a p r", 1, "apr"}, {"k", 8, "k"},
      {"b x", 2, "b"},             // no item starts with "bx": the letter is dropped
      {"b l Backspace", 2, "b"},   // Backspace shortens the search and goes back to its first match
      {"c Down", 5, ""},           // moving clears it
  };
  for (const auto& c : cases) {
    Screen s;
    ControlsDialog d;
    d.list->Select();
    s.term.PushKeys(c.keys);
    s.term.PushKeys("Esc");
    s.app->ExecDialog(&d.dialog);
    EXPECT_EQ(d.list->focused, c.focused) << c.keys;
    EXPECT_EQ(d.list->SearchText(), c.search) << c.keys;
  }
}

TEST(Clusters, RadioButtonsMoveTheValueAndCheckBoxesLayOutInColumns) {
  Screen s;
  ControlsDialog d;
  s.term.PushKeys("Alt-L Down Up Up Tab Right Space Left Space Esc");
  s.app->ExecDialog(&d.dialog);
  EXPECT_EQ(d.radio->value, 0);
  // From 0x0005: Right moved to item 2 (second column) and Space cleared bit 2; Left went back to
  // item 0 and Space cleared bit 0.
  EXPECT_EQ(d.checks->value, 0x0000);
  std::uint16_t rec = 0;
  d.checks->GetData(&rec);
  EXPECT_EQ(rec, d.checks->value);
}

TEST(Menus, KeysChooseItemsAndBindingsWorkFromAnywhere) {
  const struct { const char* keys; std::vector<Command> commands; } cases[] = {
      {"F10 Right Enter Enter", {testing::cmDemoOpen}},
      {"Alt-F s", {testing::cmDemoSave}},
      {"Alt-F Down Down Enter", {}},                 // Exit item: cmQuit ends the loop, nothing recorded
      {"F10 Right Down Down Enter", {testing::cmDemoSave}},
      {"Alt-F Right Left Left Enter", {testing::cmDemoAbout}},  // arrows carry the open box along the bar
      {"F3 F8", {testing::cmDemoOpen, testing::cmDemoAbout}},
      {"Alt-W Esc Esc", {}},
      {"Alt-W z Esc Esc", {}},  // Zoom is disabled without a window: the box stays open
  };
  // With a window open the status line turns Esc into cmClose, and F1 into cmHelp, before the menu
  // sees them: Esc still steps back, F10 closes the menu, F1 closes it and goes on.
  const struct { const char* keys; std::vector<Command> commands; } withWindow[] = {
      {"Alt-F Esc Esc F3", {testing::cmDemoOpen}},
      {"Alt-F F10 F3", {testing::cmDemoOpen}},
      {"Alt-F Right F1", {cmHelp}},
  };
  for (const auto& c : withWindow) {
    Screen s;
    testing::AddDemoMenusAndStatus(*s.app);
    s.app->GetDesktop()->Insert(new Window(Rect(0, 0, 30, 8), "W", 1));
    SCOPED_TRACE(c.keys);
    s.RunScript(c.keys);
    EXPECT_EQ(s.app->commands, c.commands) << c.keys;
  }
  for (const auto& c : cases) {
    Screen s;
    testing::AddDemoMenusAndStatus(*s.app);
    SCOPED_TRACE(c.keys);
    s.RunScript(c.keys);
    EXPECT_EQ(s.app->commands, c.commands) << c.keys;
  }
}

TEST(Menus, MouseOpensABoxAndPicksAnItem) {
  Screen s;
  testing::AddDemoMenusAndStatus(*s.app);
  s.term.PushClick(6, 0);   // "File"
  s.term.PushClick(6, 3);   // "Save" (row 2 of the box)
  s.term.Then([&] { s.app->EndModal(cmQuit); });
  s.app->Run();
  EXPECT_EQ(s.app->commands, std::vector<Command>{testing::cmDemoSave});
}

TEST(StatusLine, KeysAndClicksSendCommandsOfTheCurrentDefinition) {
  Screen s;
  testing::AddDemoMenusAndStatus(*s.app);
  s.term.PushKeys("F1 Alt-G");
  s.term.PushClick(23, 24);  // "PgUp History"
  s.term.Then([&] { s.app->EndModal(cmQuit); });
  s.app->Run();
  EXPECT_EQ(s.app->commands, (std::vector<Command>{cmHelp, testing::cmDemoHistory}));
  // Under the go-back context only Alt-G is bound.
  auto* w = new Window(Rect(0, 0, 30, 8), "Back", wnNoNumber);
  w->helpCtx = testing::hcGoBack;
  s.app->GetDesktop()->Insert(w);
  s.app->commands.clear();
  s.term.Then([&] { s.app->Idle(); });
  s.RunScript("F1 Alt-G");
  EXPECT_EQ(s.app->commands, std::vector<Command>{testing::cmDemoBack});
}

TEST(Mouse, ClicksPressButtonsToggleBoxesAndDoubleClicksSelectListItems) {
  Screen s;
  ControlsDialog d;
  s.app->GetDesktop()->Insert(&d.dialog);
  // Dialog at desktop (4,1) -> screen (4,2). Check box "Beep" is item 3: column 2, row 1.
  const Point origin = d.dialog.MakeGlobal({0, 0});
  bool selected = false;
  struct Watch : View {
    bool* flag;
    Watch(bool* f) : View(Rect(0, 0, 0, 0)), flag(f) { eventMask |= evBroadcast; }
    void HandleEvent(Event& e) override {
      if (e.what == evBroadcast && e.message.command == cmListItemSelected) *flag = true;
    }
  };
  d.dialog.Insert(new Watch(&selected));
  s.term.PushClick(origin.x + 24 + 21 + 2, origin.y + 6);           // toggle "Beep"
  s.term.PushClick(origin.x + 5, origin.y + 12, true);             // double click "Banana"
  s.term.PushClick(origin.x + 52, origin.y + 13);                  // "Cancel"
  EXPECT_EQ(s.app->ExecDialog(&d.dialog), cmCancel);
  EXPECT_EQ(d.checks->value, 0x0005 | 0x0008);
  EXPECT_EQ(d.list->focused, 2);
  EXPECT_TRUE(selected);
  s.app->GetDesktop()->Remove(&d.dialog);
}

TEST(Buttons, ACaptionLongerThanTheFaceKeepsTheShadowColumn) {
  Screen s;
  Dialog d(Rect(0, 0, 40, 8), "Buttons");
  // Faces of 11 cells (the 12th column is the shadow), focused and not, over captions of 21 letters.
  auto* first = new Button(Rect(2, 2, 14, 4), "~E~nsoleill\x82 tr\x8As chaud", cmOK, bfNormal);
  auto* second = new Button(Rect(16, 2, 28, 4), "~N~uageux avec \x82" "claircies", cmCancel, bfNormal);
  d.Insert(first);
  d.Insert(second);
  first->Select();
  s.app->GetDesktop()->Insert(&d);
  for (const bool markers : {false, true}) {
    SetShowMarkers(markers);
    d.DrawView();
    s.Text();
    const Point at = d.MakeGlobal({0, 2});
    for (const int right : {13, 27}) {
      EXPECT_EQ(s.term.At(at.x + right, at.y).ch, 0xDC) << "markers " << markers << ", column " << right;
    }
  }
  SetShowMarkers(false);
  s.app->GetDesktop()->Remove(&d);
}

TEST(Buttons, TheFocusMarkersNeverHideACaptionThatFitsItsFace) {
  // A crowded row (twenty one-letter choices on 80 columns) gives faces only one cell wider than
  // their captions: the markers covered the whole caption "A" there, and the last letter of "Agree".
  struct Case {
    int width;  // the face and its shadow column
    const char* caption;
    const char* face;  // the face as drawn when focused, markers as > and <
  };
  for (const Case& c : {Case{3, "~A~", ">A"}, Case{7, "~A~gree", ">Agree"}, Case{9, "~Y~es", "> Yes  <"},
                        Case{4, "~A~", ">A<"}}) {
    Screen s;
    Dialog d(Rect(0, 0, 40, 8), "Buttons");
    auto* button = new Button(Rect(2, 2, 2 + c.width, 4), c.caption, cmOK, bfNormal);
    d.Insert(button);
    button->Select();
    s.app->GetDesktop()->Insert(&d);
    SetShowMarkers(true);
    d.DrawView();
    s.Text();
    const Point at = d.MakeGlobal({2, 2});
    std::string face;
    for (int x = 0; x < c.width - 1; ++x) {
      const unsigned ch = s.term.At(at.x + x, at.y).ch;
      face += ch == 0x10 ? '>' : ch == 0x11 ? '<' : static_cast<char>(ch);
    }
    EXPECT_EQ(face, c.face) << c.caption << " on a face of " << c.width - 1;
    SetShowMarkers(false);
    s.app->GetDesktop()->Remove(&d);
  }
}

TEST(Windows, CloseZoomDragAndResize) {
  Screen s;
  testing::AddDemoMenusAndStatus(*s.app);
  Desktop* desk = s.app->GetDesktop();
  auto* a = new Window(Rect(0, 0, 30, 10), "A", 1);
  auto* b = new Window(Rect(10, 5, 40, 15), "B", 2);
  desk->Insert(a);
  desk->Insert(b);
  EXPECT_TRUE(b->GetState(sfActive));
  // Zoom from the menu fills the desktop; zoom again restores.
  s.RunScript("F5");
  EXPECT_EQ(b->GetBounds(), Rect(0, 0, 80, 23));
  s.RunScript("F5");
  EXPECT_EQ(b->GetBounds(), Rect(10, 5, 40, 15));
  // Drag by the title bar: screen row 6 is the window's top row.
  s.term.PushDrag({25, 6}, {35, 9});
  s.term.Then([&] { s.app->EndModal(cmQuit); });
  s.app->Run();
  EXPECT_EQ(b->GetBounds(), Rect(20, 8, 50, 18));
  // Drag the bottom-right corner to resize.
  s.term.PushDrag({49, 18}, {54, 20});
  s.term.Then([&] { s.app->EndModal(cmQuit); });
  s.app->Run();
  EXPECT_EQ(b->GetBounds(), Rect(20, 8, 55, 20));
  // Next brings A to the front; Alt-F3 closes it; B becomes active again.
  s.RunScript("Shift-F3");
  EXPECT_TRUE(a->GetState(sfActive));
  EXPECT_EQ(desk->First(), a);
  s.RunScript("Alt-F3");
  EXPECT_EQ(desk->Current(), b);
  EXPECT_TRUE(b->GetState(sfActive));
  EXPECT_EQ(s.Text().find(" A "), std::string::npos);
}

TEST(Windows, MovingWithTheKeysTakesEscAndEnterAlthoughTheStatusLineBindsEsc) {
  // The demo status line turns Esc into Close; while a window is moved with the keys, Esc puts
  // it back and Enter leaves it where it went, and the window stays open.
  const struct {
    const char* keys;
    Rect bounds;
  } cases[] = {{"Right Right Down Esc", Rect(10, 5, 40, 15)}, {"Right Right Down Enter", Rect(12, 6, 42, 16)}};
  for (const auto& c : cases) {
    Screen s;
    testing::AddDemoMenusAndStatus(*s.app);
    auto* w = new Window(Rect(10, 5, 40, 15), "Moved", 1);
    s.app->GetDesktop()->Insert(w);
    s.app->Idle();  // the status line of the window's context, with Esc bound
    s.app->PutEvent(Event::Cmd(cmResize));
    s.RunScript(c.keys);
    const auto& kids = s.app->GetDesktop()->Children();
    ASSERT_NE(std::find(kids.begin(), kids.end(), w), kids.end()) << c.keys << ": the window was closed";
    EXPECT_EQ(w->GetBounds(), c.bounds) << c.keys;
  }
}

TEST(Windows, ClosingTheFrontWindowActivatesTheOneBehindIt) {
  Screen s;
  testing::AddDemoMenusAndStatus(*s.app);
  Desktop* desk = s.app->GetDesktop();
  auto* back = new Window(Rect(0, 0, 30, 8), "Back", 1);
  auto* middle = new Window(Rect(2, 2, 32, 10), "Middle", 2);
  auto* front = new Window(Rect(4, 4, 34, 12), "Front", 3);
  desk->Insert(back);
  desk->Insert(middle);
  desk->Insert(front);
  s.RunScript("Alt-F3");
  EXPECT_EQ(desk->Current(), middle);
  EXPECT_TRUE(middle->GetState(sfActive));
  middle->Hide();
  EXPECT_EQ(desk->Current(), back);
  // Views inserted with ofCentered are centred in their owner.
  auto* centred = new Window(Rect(0, 0, 20, 7), "Centred", wnNoNumber);
  centred->options |= ofCentered;
  desk->Insert(centred);
  EXPECT_EQ(centred->GetBounds(), Rect(30, 8, 50, 15));
}

// A question window on desk with an answer line in it, selected.
InputLine* AnswerLineIn(Window& question, Desktop& desk) {
  auto* line = new InputLine(Rect(2, 2, 30, 3), 30);
  question.Insert(line);
  desk.Insert(&question);
  line->Select();
  return line;
}

TEST(InputLineEditing, AWindowActiveAgainMarksTheLineSoTypingReplacesIt) {
  // A question window keeps its input line selected while a feedback window
  // is in front; coming back to it, the old answer is replaced, not added to.
  Screen s;
  testing::AddDemoMenusAndStatus(*s.app);
  Desktop* desk = s.app->GetDesktop();
  auto* question = new Window(Rect(0, 0, 40, 8), "Question", 1);
  InputLine* line = AnswerLineIn(*question, *desk);
  line->SetText("rain");
  line->SelectAll(false);
  auto* feedback = new Window(Rect(4, 4, 34, 12), "Feedback", 2);
  desk->Insert(feedback);
  EXPECT_FALSE(question->GetState(sfActive));
  s.RunScript("Alt-F3 \"snow\"");
  EXPECT_EQ(desk->Current(), question);
  EXPECT_EQ(line->Text(), "snow");
}

TEST(InputLineEditing, EditCommandsFollowTheFocusOfTheLine) {
  // The Edit menu's Cut, Copy and Paste are offered while an answer line has
  // the focus, and paste there; a window in front takes them away.
  Screen s;
  s.app->SetMenuBar(new MenuBar(s.app->MenuBarRect(),
                                NewMenu(NewSubMenu("~E~dit", 0,
                                                   NewMenu(NewItem("Cu~t~", "Shift-Del", kbShiftDel, cmCut),
                                                           NewItem("~C~opy", "Ctrl-Ins", kbCtrlIns, cmCopy),
                                                           NewItem("~P~aste", "Shift-Ins", kbShiftIns, cmPaste))))));
  DisableCommands({cmCut, cmCopy, cmPaste});
  std::string clipboard = "36";
  SetEditorClipboard(&clipboard);
  Desktop* desk = s.app->GetDesktop();
  auto* question = new Window(Rect(0, 0, 40, 8), "Question", 1);
  InputLine* line = AnswerLineIn(*question, *desk);
  EXPECT_TRUE(CommandEnabled(cmPaste));
  EXPECT_TRUE(CommandEnabled(cmCopy));
  EXPECT_TRUE(CommandEnabled(cmCut));
  // Still offered in the open menu, and chosen there it pastes into the line.
  bool offeredInMenu = false;
  s.term.PushKeys("Alt-E");
  s.term.Then([&] { offeredInMenu = CommandEnabled(cmPaste); });
  s.RunScript("\"p\"");
  EXPECT_TRUE(offeredInMenu);
  EXPECT_EQ(line->Text(), "36");
  auto* feedback = new Window(Rect(4, 4, 34, 12), "Feedback", 2);
  desk->Insert(feedback);
  EXPECT_FALSE(CommandEnabled(cmPaste));
  EXPECT_FALSE(CommandEnabled(cmCopy));
  feedback->Close();
  EXPECT_TRUE(CommandEnabled(cmPaste));
  SetEditorClipboard(nullptr);
}

TEST(Windows, TerminalResizeGrowsTheDesktopAndStatusLine) {
  Screen s;
  testing::AddDemoMenusAndStatus(*s.app);
  auto* w = new Window(Rect(0, 0, 40, 10), "Scaled", wnNoNumber);
  s.app->GetDesktop()->Insert(w);
  s.term.PushResize(100, 40);
  s.RunScript("");
  EXPECT_EQ(s.app->GetDesktop()->GetBounds(), Rect(0, 1, 100, 39));
  EXPECT_EQ(s.app->GetStatusLine()->GetBounds(), Rect(0, 39, 100, 40));
  EXPECT_EQ(w->GetBounds(), Rect(0, 0, 50, 17));  // windows scale with the desktop
  EXPECT_NE(s.term.Row(39).find("F1 Help"), std::string::npos);
}

TEST(Windows, TileAndCascadeArrangeTileableWindows) {
  Screen s;
  Desktop* desk = s.app->GetDesktop();
  std::vector<Window*> w;
  for (int i = 0; i < 3; ++i) {
    w.push_back(new Window(Rect(0, 0, 20, 8), "W", i + 1));
    w.back()->options |= ofTileable;
    desk->Insert(w.back());
  }
  desk->Tile(desk->GetExtent());
  // Two columns: the front window and the one behind share the first, the last gets the second.
  EXPECT_EQ(w[2]->GetBounds(), Rect(0, 0, 40, 11));
  EXPECT_EQ(w[1]->GetBounds(), Rect(0, 11, 40, 23));
  EXPECT_EQ(w[0]->GetBounds(), Rect(40, 0, 80, 23));
  desk->Cascade(desk->GetExtent());
  EXPECT_EQ(w[0]->GetBounds(), Rect(0, 0, 80, 23));
  EXPECT_EQ(w[2]->GetBounds(), Rect(2, 2, 80, 23));
}

}  // namespace
}  // namespace tui
