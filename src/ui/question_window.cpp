// Question windows: construction, command handling and the recording of responses.
#include "ui/question_window.h"

#include "exercise/lesson_variables.h"
#include "exercise/text_page.h"
#include "tui/application.h"
#include "tui/command_set.h"
#include "tui/scroll_bar.h"
#include "ui/menus.h"
#include "ui/print_window.h"
#include "ui/response_area.h"
#include "ui/text_view.h"

namespace mero {

// Gives lesson pages their windows, a framed text pane with scroll bars over three rows for
// response controls, and records what the student answers. Events go to the window's controls
// first; commands from cmResponse up then reach RecordResponse, which takes the answer from the
// entry field, the check boxes or the button's title, and copies it to the RESPONSE variable. The
// set of ticked boxes is a single one shared by all windows, and each check list answer replaces
// it.
std::bitset<16>& TickedItems() {
  static std::bitset<16> ticked;
  return ticked;
}

TTextWindow::TTextWindow(const tui::Rect& bounds, std::string title, std::uint8_t k)
    : tui::Dialog(bounds, std::move(title)), kind(k) {
  options |= tui::ofFirstClick | tui::ofTileable;
  growMode = tui::gfGrowRel;
  // Assigned rather than added, so the close flag is left out.
  flags = tui::wfMove | tui::wfGrow | tui::wfZoom;
}

void TTextWindow::SetState(std::uint16_t mask, bool enable) {
  tui::Dialog::SetState(mask, enable);
  // Changes of other state bits leave the commands alone.
  if (!(mask & tui::sfActive)) return;
  // cmPrint prints the active window's page once the print feature is installed.
  if (enable) {
    tui::EnableCommands({tui::cmZoom, tui::cmNext});
    if (WindowPrintingInstalled()) tui::EnableCommand(cmPrint);
  } else {
    // cmPrint goes off whether or not printing is installed; the next text window to become active
    // turns it on again if it is.
    tui::DisableCommands({tui::cmZoom, tui::cmNext, cmPrint});
  }
}

void TTextWindow::HandleEvent(tui::Event& e) {
  // The window's own controls first; Enter then presses this window's
  // default button only (not those of other windows on the desktop).
  tui::Window::HandleEvent(e);
  // A key that a control has used was cleared and no longer counts as a key press here.
  if (e.what != tui::evKeyDown) return;
  if (e.key.code == tui::kbEnter) {
    ClearEvent(e);
    tui::Message(this, tui::evBroadcast, tui::cmDefault);
  } else if (e.key.code == tui::kbEsc && GetState(tui::sfModal)) {
    // Only a modal window turns Esc into Cancel; otherwise the key is left for others.
    ClearEvent(e);
    PutEvent(tui::Event::Cmd(tui::cmCancel));
  }
}

void TTextWindow::InsertScrollBars(const tui::Rect& r, tui::ScrollBar*& hBar,
                                   tui::ScrollBar*& vBar) {
  tui::Point minSize, maxSize;
  SizeLimits(minSize, maxSize);
  // For r = (0, 0, 60, 15) this is column 59, rows 1 to 13, which leaves the corners free.
  vBar = new tui::ScrollBar(tui::Rect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1));
  vBar->growMode = tui::gfGrowLoX | tui::gfGrowHiX | tui::gfGrowHiY;
  // Post-processing gives the bars the keys that the focused control did not use.
  vBar->options |= tui::ofPostProcess;
  Insert(vBar);
  // Measured back from the right edge by the minimum width, so the bar still fits when the window
  // is at its narrowest. With r.b.x = 60 and a minimum of 16 it covers columns 45 to 58.
  hBar = new tui::ScrollBar(tui::Rect(r.b.x - minSize.x + 1, r.b.y - 1, r.b.x - 1, r.b.y));
  hBar->growMode = tui::gfGrowAll;
  hBar->options |= tui::ofPostProcess;
  Insert(hBar);
}

TQuestionWindow::TQuestionWindow(const tui::Rect& bounds, std::string title, std::uint8_t k)
    : TTextWindow(bounds, std::move(title), k) {
  // The pane leaves the three bottom rows to the response controls: a window 18 rows high has a
  // pane of 15.
  const tui::Rect r(0, 0, size.x, size.y - 3);
  tui::ScrollBar* hBar = nullptr;
  tui::ScrollBar* vBar = nullptr;
  InsertScrollBars(r, hBar, vBar);
  tui::Rect inner = r;
  // One cell less on each side leaves room for the frame, on which the scroll bars lie.
  inner.Grow(-1, -1);
  auto* view = new TQuestionText(inner, hBar, vBar);
  view->options |= tui::ofFramed;
  Insert(view);
  text = view;
  isTop = true;
  Reset();
}

// Clears the pointers and counters only; it removes no view from the window and leaves
// savedDefault and isTop alone.
void TQuestionWindow::Reset() {
  timesShown = 0;
  selected = 0;
  chosenSet.reset();
  buttonCount = 0;
  input = nullptr;
  checkBoxes = nullptr;
  defaultControl = nullptr;
}

TQuestionText* TQuestionWindow::QuestionText() const { return dynamic_cast<TQuestionText*>(text); }

void TQuestionWindow::ChangeBounds(const tui::Rect& bounds) {
  // The old width must be read before the base class changes size; a change of height alone does
  // not rearrange the buttons.
  const int width = size.x;
  TTextWindow::ChangeBounds(bounds);
  if (size.x != width) ArrangeButtons();
  if (GetState(tui::sfDragging) && tui::TheApp() != nullptr)
    tui::Message(tui::TheApp(), tui::evCommand, cmWindowMoved, this);
}

void TQuestionWindow::HandleEvent(tui::Event& e) {
  // On a button, the arrows move between the buttons (before the scroll bars take them).
  if (e.what == tui::evKeyDown && (e.key.code == tui::kbLeft || e.key.code == tui::kbRight) &&
      MoveAlongButtons(e.key.code == tui::kbLeft ? -1 : 1)) {
    ClearEvent(e);
    return;
  }
  TTextWindow::HandleEvent(e);
  // Only commands and broadcasts carry a command, so e.message must not be read for other events.
  if (!(e.what & (tui::evCommand | tui::evBroadcast))) return;
  const tui::Command c = e.message.command;
  if (c == cmTextSeen) {
    ArrangeButtons();
    if (savedDefault != nullptr) {
      defaultControl = savedDefault;
      // Cleared so that a second cmTextSeen does not pull the focus back to the default control.
      savedDefault = nullptr;
      defaultControl->Select();
    }
    ClearEvent(e);
    return;
  }
  if (c == cmFindLabelWindow) {
    // The cast is unchecked: whoever sends cmFindLabelWindow must pass a std::string pointer or
    // null. Clearing the event is how a matching window answers; without a match it stays as it
    // was.
    const auto* label = static_cast<const std::string*>(e.message.infoPtr);
    const auto* page = text != nullptr ? dynamic_cast<const TTextPage*>(text->Text()) : nullptr;
    if (label != nullptr && page != nullptr && (kind == kHypertextPage || kind == kHelpPage) &&
        PageName(*page) == *label)
      ClearEvent(e);
    return;
  }
  if (e.what != tui::evCommand) return;
  // RecordResponse clears the event only for a disabled button, so a recorded command can still
  // travel on to whoever acts on it.
  if (c >= cmResponse && c <= 32767) {
    RecordResponse(e);
    return;
  }
  if (c == cmMoreText) {
    ClearEvent(e);
    tui::Event pgDn = tui::Event::Key(tui::kbPgDn);
    // The key goes to the owner rather than to this window, so it takes the usual route of a key
    // press.
    if (Owner() != nullptr) Owner()->HandleEvent(pgDn);
    return;
  }
  if (c == cmTextTop) {
    ClearEvent(e);
    if ((kind == kQuestionPage || kind == kMessagePage || kind == kTextPageKind || kind == kHelpPage) &&
        tui::TheApp() != nullptr)
      tui::Message(tui::TheApp(), tui::evCommand, cmHistory);
  }
}

void TQuestionWindow::RecordResponse(tui::Event& e) {
  // Only a button of this window records; the status line sends no button.
  tui::Button* button = nullptr;
  for (tui::View* v : Children()) {
    // infoPtr is untyped, so it is only compared until it proves to be a child of this window; the
    // cast then works on the child itself.
    if (v == e.message.infoPtr) button = dynamic_cast<tui::Button*>(v);
  }
  if (button == nullptr) return;
  if (button->GetState(tui::sfDisabled) || ButtonDisabled(*button)) {
    // Clearing the event keeps a disabled button's command from having any effect further on.
    ClearEvent(e);
    return;
  }
  // With no entry field, no check boxes and at most one button there is nothing to choose, so the
  // earlier answer stays.
  if (input == nullptr && checkBoxes == nullptr && buttonCount <= 1) return;
  const tui::Command c = e.message.command;
  selected = 0;
  if (c == cmResponse && input != nullptr) {
    AnswerText() = input->Text().substr(0, 255);
  } else if (c == cmResponse && checkBoxes != nullptr) {
    RecordTickedItems(checkBoxes->value);
  } else {
    // Buttons with another command than cmResponse come here even beside an entry field or check
    // boxes, and are recorded by title.
    AnswerText() = PlainTitle(button->title).substr(0, 255);
    // The index counts from cmContinue: the command cmContinue + 2 gives 2.
    selected = static_cast<std::int16_t>(c - cmContinue);
    AnswerIndex() = selected;
  }
  // This runs after all three branches and before RESPONSE is set, so the variable gets the answer
  // in its final case.
  AnswerText() = AnswerCase(AnswerText());
  SetVariable("RESPONSE", AnswerText());
}

void TQuestionWindow::RecordTickedItems(std::uint16_t value) {
  std::string answer;
  // Each bit of value stands for one box: 5 (binary 101) over the entries Red, Blue, Green sets
  // items 0 and 2 and gives "Red,Green". No ticked box gives an empty answer.
  TickedItems().reset();
  const std::vector<std::string> empty;
  const std::vector<std::string>& entries = checkBoxes != nullptr ? checkBoxes->Entries() : empty;
  for (int i = 0; i < 16; ++i) {
    if (!((value >> i) & 1u)) continue;
    TickedItems().set(static_cast<std::size_t>(i));
    // A bit beyond the last entry is kept in the set but adds no text.
    if (static_cast<std::size_t>(i) >= entries.size()) continue;
    if (!answer.empty()) answer += ',';
    answer += PlainTitle(entries[static_cast<std::size_t>(i)]);
  }
  AnswerText() = answer.substr(0, 255);
  selected = 0;
  AnswerIndex() = 0;
}

}  // namespace mero
