// Groups and dialogs driven by key scripts: focus movement, hot keys, default buttons, event phases,
// broadcasts with an answering view, put-back events, nested modal loops and the redraw lock.
#include <gtest/gtest.h>

#include <functional>

#include "screen_fixture.h"
#include "tui/button.h"
#include "tui/cluster.h"
#include "tui/dialog.h"
#include "tui/input_line.h"
#include "tui/label.h"
#include "tui/message_box.h"
#include "tui/screen_state.h"
#include "tui/view_dump.h"
#include "tui/window.h"

namespace tui {
namespace {

using testing::Screen;

// A dialog: name input with label, check boxes, OK (default) and Cancel.
struct FormDialog {
  // The order of insertion is the Tab order: name, boxes, OK, Cancel, with the label skipped. The
  // tests count Tabs from the name line, so the constructor ends by selecting it.
  FormDialog() : dialog(Rect(10, 4, 60, 16), "Form") {
    name = new InputLine(Rect(10, 2, 30, 3), 12);
    dialog.Insert(name);
    dialog.Insert(new Label(Rect(2, 2, 9, 3), "~N~ame", name));
    boxes = new CheckBoxes(Rect(3, 4, 25, 6), {"~B~old", "~I~talic"});
    dialog.Insert(boxes);
    ok = new Button(Rect(10, 8, 20, 10), "O~K~", cmOK, bfDefault);
    dialog.Insert(ok);
    cancel = new Button(Rect(22, 8, 32, 10), "Cancel", cmCancel, bfNormal);
    dialog.Insert(cancel);
    name->Select();
  }
  Dialog dialog;
  // These pointers refer to views handed to the dialog. They serve the checks only, and nothing
  // here deletes them.
  InputLine* name;
  CheckBoxes* boxes;
  Button* ok;
  Button* cancel;
};

// A group can have a current view without holding the focus itself, so the state flag is checked
// too, and null is returned when the focus is elsewhere.
View* Focused(Group& g) {
  View* v = g.Current();
  return v && v->GetState(sfFocused) ? v : nullptr;
}

TEST(DialogKeys, TabMovesFocusInInsertionOrderAndWraps) {
  Screen s;
  FormDialog f;
  std::vector<View*> seen;
  for (const char* key : {"Tab", "Tab", "Tab", "Tab", "Shift-Tab"}) {
    // Each key is followed by its own callback, so the focus is recorded after that key and before
    // the next one is read.
    s.term.PushKeys(key);
    s.term.Then([&] { seen.push_back(Focused(f.dialog)); });
  }
  s.term.PushKeys("Esc");
  EXPECT_EQ(s.app->ExecDialog(&f.dialog), cmCancel);
  // From the name line four Tabs visit the boxes, OK and Cancel and wrap to the name. Shift-Tab
  // then wraps backwards to Cancel.
  const std::vector<View*> want = {f.boxes, f.ok, f.cancel, f.name, f.cancel};
  EXPECT_EQ(seen, want);
}

TEST(DialogKeys, EnterPressesTheDefaultOrTheFocusedButton) {
  struct Case {
    const char* script;
    Command result;
  } cases[] = {
      {"\"abc\" Enter", cmOK},       // typing stays in the line; Enter presses the default
      {"Tab Tab Tab Enter", cmCancel},  // a focused button takes over the default
      {"Tab Tab Tab Tab Enter", cmOK},  // and gives it back when it loses the focus
      {"Tab Tab Tab k", cmOK},       // a plain hot key letter when focus is not on a text line
      {"Alt-K", cmOK},               // Alt plus the hot key from anywhere
      {"k Enter", cmOK},
  };
  for (const Case& c : cases) {
    Screen s;
    FormDialog f;
    s.term.PushKeys(c.script);
    EXPECT_EQ(s.app->ExecDialog(&f.dialog), c.result) << c.script;
  }
  // The result cmOK cannot tell a typed "k" from a pressed hot key, as both end the dialog that
  // way. The text of the line shows that the letter was typed.
  Screen s;
  FormDialog f;
  s.term.PushKeys("\"k\" Enter");
  s.app->ExecDialog(&f.dialog);
  EXPECT_EQ(f.name->Text(), "k");
}

TEST(DialogKeys, LabelHotKeyFocusesItsControlAndClustersToggle) {
  Screen s;
  FormDialog f;
  // The two Tabs take the focus to OK, so the "x" reaches the name line only if Alt-N brings the
  // focus back.
  s.term.PushKeys("Tab Tab Alt-N \"x\" Alt-I Space Alt-B Enter");
  EXPECT_EQ(s.app->ExecDialog(&f.dialog), cmOK);
  EXPECT_EQ(f.name->Text(), "x");
  EXPECT_EQ(f.boxes->value, 1u);  // Alt-I set bit 1, Space cleared it, Alt-B set bit 0
}

TEST(DialogKeys, DisabledCommandDisablesItsButton) {
  Screen s;
  FormDialog f;
  // The dialog has to be on the desktop before Idle runs, or its button would not hear of the
  // changed command set.
  s.app->GetDesktop()->Insert(&f.dialog);
  DisableCommand(cmOK);
  s.app->Idle();  // announces the changed command set
  EXPECT_TRUE(f.ok->GetState(sfDisabled));
  // Alt-K and Enter must both do nothing. Had either pressed the disabled button, the dialog would
  // have ended with cmOK before Esc was read.
  s.term.PushKeys("Alt-K Enter Esc");
  EXPECT_EQ(s.app->ExecDialog(&f.dialog), cmCancel);
  EnableCommand(cmOK);
  s.app->Idle();
  EXPECT_FALSE(f.ok->GetState(sfDisabled));
}

// Records the phase in which it saw each key.
class PhaseRecorder : public View {
 public:
  PhaseRecorder(const Rect& r, std::string name, std::vector<std::string>& log, bool consume)
      : View(r), name_(std::move(name)), log_(log), consume_(consume) {}
  void HandleEvent(Event& e) override {
    if (e.what != evKeyDown) return;
    // The names are indexed by the phase's numeric value, so their order must match that of the
    // enumeration.
    const char* phase[] = {"focused", "pre", "post"};
    // The phase is kept by the owning group, so a recorder must be inserted in one before it gets
    // a key.
    log_.push_back(name_ + ":" + phase[static_cast<int>(Owner()->CurrentPhase())]);
    // Clearing turns the event into evNothing, which ends its way through the remaining views.
    if (consume_) ClearEvent(e);
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  bool consume_;
};

TEST(EventPhases, PreProcessThenFocusedThenPostProcessUntilCleared) {
  Screen s;
  // The recorders keep a reference to this log, so it is declared before the group and outlives
  // it.
  std::vector<std::string> log;
  Group g(Rect(0, 0, 20, 5));
  auto* pre = new PhaseRecorder(Rect(0, 0, 1, 1), "pre", log, false);
  pre->options |= ofPreProcess;
  auto* focused = new PhaseRecorder(Rect(1, 0, 2, 1), "focus", log, false);
  focused->options |= ofSelectable;
  auto* post = new PhaseRecorder(Rect(2, 0, 3, 1), "post", log, true);
  post->options |= ofPostProcess;
  // This view would see the key in the same phase as "post", but is inserted after it. It is
  // missing from the expected log because "post" has cleared the event by then.
  auto* late = new PhaseRecorder(Rect(3, 0, 4, 1), "late", log, false);
  late->options |= ofPostProcess;
  g.Insert(pre);
  g.Insert(focused);
  g.Insert(post);
  g.Insert(late);
  Event e = Event::Key(kbF2);
  g.HandleEvent(e);
  const std::vector<std::string> want = {"pre:pre", "focus:focused", "post:post"};
  EXPECT_EQ(log, want);
  EXPECT_EQ(e.what, evNothing);
}

class Answerer : public View {
 public:
  // The event mask is widened for broadcasts, which the view must accept for its handler to be
  // called with them.
  Answerer(const Rect& r, Command answers) : View(r), answers_(answers) { eventMask |= evBroadcast; }
  void HandleEvent(Event& e) override {
    // Clearing the event is the answer itself: it is what lets Message name this view as the one
    // that responded.
    if (e.what == evBroadcast && e.message.command == answers_) ClearEvent(e);
  }

 private:
  Command answers_;
};

TEST(Broadcasts, MessageReturnsTheViewThatAnswered) {
  Screen s;
  Group g(Rect(0, 0, 10, 10));
  auto* a = new Answerer(Rect(0, 0, 1, 1), 300);
  auto* b = new Answerer(Rect(0, 0, 1, 1), 301);
  g.Insert(a);
  g.Insert(b);
  EXPECT_EQ(Message(&g, evBroadcast, 300), a);
  EXPECT_EQ(Message(&g, evBroadcast, 301), b);
  // With no view to clear the event, or no receiver at all as in the next check, the result is
  // null.
  EXPECT_EQ(Message(&g, evBroadcast, 302), nullptr);
  EXPECT_EQ(Message(nullptr, evBroadcast, 300), nullptr);
}

TEST(EventQueue, PutBackEventsComeOutInOrderBeforeTerminalInput) {
  Screen s;
  s.term.PushKeys("F2");
  // Put-back events are a queue, not a stack: 400 went in first and comes out first, and both come
  // before the F2 already waiting in the terminal.
  s.app->PutEvent(Event::Cmd(400));
  s.app->PutEvent(Event::Cmd(401));
  Event e;
  s.app->GetEvent(e);
  EXPECT_EQ(e.message.command, 400);
  s.app->GetEvent(e);
  EXPECT_EQ(e.message.command, 401);
  EXPECT_TRUE(s.app->EventAvail());  // peeks at the terminal and keeps the key
  // The peek above has moved the key out of the terminal into the application. EventAvail is still
  // true but Pending is now 0, so the condition as a whole is false.
  EXPECT_FALSE(s.app->EventAvail() && s.term.Pending() != 0);
  s.app->GetEvent(e);
  EXPECT_EQ(e.what, evKeyDown);
  EXPECT_EQ(e.key.code, kbF2);
  EXPECT_FALSE(s.app->EventAvail());
}

// A dialog whose button 500 opens a message box inside its own modal loop.
class NestingDialog : public Dialog {
 public:
  NestingDialog() : Dialog(Rect(5, 3, 45, 13), "Outer") {
    Insert(new Button(Rect(2, 2, 14, 4), "~M~ore", 500, bfDefault));
    Insert(new Button(Rect(16, 2, 28, 4), "Cancel", cmCancel, bfNormal));
  }
  void HandleEvent(Event& e) override {
    // The base class goes first, so the dialog's own keys and commands are dealt with before the
    // private command 500 is looked at.
    Dialog::HandleEvent(e);
    if (e.what == evCommand && e.message.command == 500) {
      // The command is cleared before the box opens, so that nothing handles it a second time
      // after the inner loop returns.
      ClearEvent(e);
      // The depth is read before the message box starts its loop, so only the outer dialog is on
      // the stack and the value is 1.
      depthInside = static_cast<int>(ModalStack().size());
      inner.push_back(MessageBox("Sure?", mfConfirmation | mfYesButton | mfNoButton));
    }
  }
  std::vector<Command> inner;
  int depthInside = 0;
};

TEST(ModalLoops, NestedLoopsReturnToTheirOwnCallers) {
  Screen s;
  NestingDialog d;
  std::string innerScreen;
  s.term.PushKeys("Enter");
  s.term.Then([&] { innerScreen = s.Text(); });
  // The first Esc closes the box opened by Enter. Alt-M then opens it twice more, answered with n
  // and y, and the last Esc reaches the outer dialog. That gives cmCancel, cmNo and cmYes inside
  // and cmCancel outside.
  s.term.PushKeys("Esc Alt-M n Alt-M y Esc");
  EXPECT_EQ(s.app->ExecDialog(&d), cmCancel);
  const std::vector<Command> want = {cmCancel, cmNo, cmYes};
  EXPECT_EQ(d.inner, want);
  EXPECT_EQ(d.depthInside, 1);
  EXPECT_NE(innerScreen.find("Confirm"), std::string::npos);
  EXPECT_NE(innerScreen.find("Sure?"), std::string::npos);
  EXPECT_TRUE(ModalStack().empty());
  // Both boxes are gone from the desktop afterwards.
  EXPECT_EQ(s.Text().find("Outer"), std::string::npos);
}

TEST(ModalLoops, MessageBoxTitlesAndButtons) {
  const struct { std::uint16_t options; const char* keys; const char* title; Command result; } cases[] = {
      {mfInformation | mfOKButton, "Enter", "Information", cmOK},
      {mfWarning | mfOKCancel, "Tab Enter", "Warning", cmCancel},
      {mfError | mfOKButton, "Esc", "Error", cmCancel},
      {mfConfirmation | mfYesNoCancel, "n", "Confirm", cmNo},
  };
  for (const auto& c : cases) {
    // The screen lives only for one pass of the loop, so no application is left for the call after
    // the loop. That call has to return cmCancel at once, as no key could ever close it.
    Screen s;
    std::string text;
    s.term.Then([&] { text = s.Text(); });
    s.term.PushKeys(c.keys);
    EXPECT_EQ(MessageBox("Message text", c.options), c.result) << c.title;
    // The title is looked for with a space on either side, as the frame shows it.
    EXPECT_NE(text.find(std::string(" ") + c.title + " "), std::string::npos) << text;
    EXPECT_NE(text.find("Message text"), std::string::npos);
  }
  EXPECT_EQ(MessageBox("no application", mfOKButton), cmCancel);
}

TEST(ModalLoops, InputBoxStoresTextUnlessCancelled) {
  const struct { const char* keys; Command result; const char* text; } cases[] = {
      {"\"new\" Enter", cmOK, "new"},
      {"\"new\" Esc", cmCancel, "old"},
      {"End \"er\" Enter", cmOK, "older"},
  };
  for (const auto& c : cases) {
    Screen s;
    // The old text starts out selected, so typing replaces it and gives "new". End drops the
    // selection first, and "er" is then added to make "older". After Esc the caller's string stays
    // as it was.
    std::string text = "old";
    s.term.PushKeys(c.keys);
    EXPECT_EQ(InputBox("Title", "~T~ext", text, 8), c.result) << c.keys;
    EXPECT_EQ(text, c.text) << c.keys;
  }
}

TEST(RedrawLock, LockedGroupKeepsItsPictureUntilUnlocked) {
  Screen s;
  auto* w = new Window(Rect(2, 2, 30, 10), "Before", wnNoNumber);
  s.app->GetDesktop()->Insert(w);
  const std::string before = s.Text();
  ASSERT_NE(before.find("Before"), std::string::npos);
  // Locks are counted. Two are taken so that the first Unlock can be shown to leave the picture
  // frozen.
  s.app->GetDesktop()->Lock();
  s.app->GetDesktop()->Lock();
  // Changed in every way while locked: title, place and a second window.
  w->SetTitle("After");
  w->MoveTo(40, 10);
  s.app->GetDesktop()->Insert(new Window(Rect(5, 5, 20, 9), "Third", wnNoNumber));
  EXPECT_EQ(s.Text(), before);
  s.app->GetDesktop()->Unlock();
  EXPECT_EQ(s.Text(), before);  // one lock is still held
  s.app->GetDesktop()->Unlock();
  const std::string after = s.Text();
  EXPECT_EQ(after.find("Before"), std::string::npos);
  // Row 10 within the desktop comes out as row 11 of the terminal.
  EXPECT_NE(s.term.Row(11).find("After"), std::string::npos) << after;
  EXPECT_NE(after.find("Third"), std::string::npos);
}

TEST(GrowModes, ChildBoundsFollowTheOwnersNewSize) {
  // A flag makes its edge move with the owner's opposite corner. The owner grows by 10 each way,
  // so gfGrowHiX alone takes the right edge from 20 to 30, while the low and high flags together
  // move the view without resizing it.
  const struct { std::uint8_t mode; Rect want; } cases[] = {
      {0, Rect(10, 5, 20, 10)},
      {gfGrowHiX, Rect(10, 5, 30, 10)},
      {gfGrowHiY, Rect(10, 5, 20, 20)},
      {gfGrowLoX | gfGrowHiX, Rect(20, 5, 30, 10)},
      {gfGrowAll, Rect(20, 15, 30, 20)},
      {gfGrowLoY | gfGrowHiX | gfGrowHiY, Rect(10, 15, 30, 20)},
      {gfGrowAll | gfGrowRel, Rect(15, 8, 30, 15)},  // owner 40x20 -> 60x30: scaled by 1.5
  };
  for (const auto& c : cases) {
    Group g(Rect(0, 0, 40, 20));
    auto* v = new View(Rect(10, 5, 20, 10));
    v->growMode = c.mode;
    g.Insert(v);
    // The relative case uses 60 by 30, a factor of 1.5 both ways, which also tests rounding: a top
    // edge of 5 becomes 7.5 and is expected as 8.
    g.ChangeBounds(Rect(0, 0, c.mode & gfGrowRel ? 60 : 50, c.mode & gfGrowRel ? 30 : 30));
    EXPECT_EQ(v->GetBounds(), c.want) << int(c.mode);
  }
}

TEST(ViewTree, DumpShowsBoundsStateAndTitles) {
  Screen s;
  FormDialog f;
  s.app->GetDesktop()->Insert(&f.dialog);
  // The dump is made while the dialog is on the desktop, since its active and focused states come
  // from there. The dialog is a member of the form, so it is taken out again before the checks.
  const std::string dump = DumpViewTree(&f.dialog);
  s.app->GetDesktop()->Remove(&f.dialog);
  EXPECT_NE(dump.find("Dialog (10,4)-(60,16) focused selected active \"Form\""), std::string::npos) << dump;
  // Children are indented by two spaces, and their bounds are relative to the dialog, not to the
  // screen.
  EXPECT_NE(dump.find("  InputLine (10,2)-(30,3) focused selected active"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  Button (10,8)-(20,10) active \"O~K~\" default"), std::string::npos) << dump;
}

}  // namespace
}  // namespace tui

namespace tui {
namespace {

TEST(RedrawLock, AModalBoxOnAFrozenDesktopIsShownAndTheFreezeResumes) {
  testing::Screen s;
  auto* w = new Window(Rect(2, 2, 30, 10), "Before", wnNoNumber);
  s.app->GetDesktop()->Insert(w);
  // Reading the screen here gets the window drawn before the lock, so there is a picture to
  // freeze.
  s.Text();
  s.app->GetDesktop()->Lock();
  w->SetTitle("After");
  std::string during;
  s.term.Then([&] { during = s.Text(); });
  s.term.PushKeys("Enter");
  EXPECT_EQ(MessageBox("Insert disk", mfWarning | mfOKButton), cmOK);
  EXPECT_NE(during.find("Insert disk"), std::string::npos);
  // The modal loop may draw through the lock but has to put it back, which the next title change
  // tests: "Later" must not appear until Unlock.
  EXPECT_TRUE(s.app->GetDesktop()->Locked());
  w->SetTitle("Later");
  const std::string after = s.Text();
  EXPECT_EQ(after.find("Insert disk"), std::string::npos);
  EXPECT_EQ(after.find("Later"), std::string::npos);
  s.app->GetDesktop()->Unlock();
  EXPECT_NE(s.Text().find("Later"), std::string::npos);
}

}  // namespace
}  // namespace tui
