// The desktop list picker: geometry, the item list with its description pane
// and More indicator, the dialog, and reading the student's choice.
#include "ui/list_picker.h"

#include <algorithm>

#include "services/desktop_freeze.h"
#include "tui/button.h"
#include "tui/draw_buffer.h"
#include "tui/group.h"
#include "tui/scroll_bar.h"
#include "tui/static_text.h"
#include "ui/text_view.h"

namespace mero {

// A read-only text view that only lends the pages it shows: it gives them
// back before it goes, so the picker (their owner) keeps them.
class TPagePane : public TTextView {
 public:
  TPagePane(const tui::Rect& bounds, bool selectable) : TTextView(bounds, nullptr, nullptr, false, 0) {
    // Page keys belong to the list: the pane must not take them in pre-process.
    options &= static_cast<std::uint16_t>(~tui::ofPreProcess);
    if (!selectable) options &= static_cast<std::uint16_t>(~tui::ofSelectable);
    growMode = 0;
  }
  // Detaches before the base destructor runs, because the page shown is only borrowed and the
  // picker's pages must outlive the pane.
  ~TPagePane() override { Detach(); }
  void Show(TTextBuffer* page) {
    // The old page is given back before the new one is attached. The page may be null:
    // ShowDescription passes null for an item that has none.
    Detach();
    Attach(page);
    // Each page starts at its top left, whatever scroll position the last one was left at.
    delta = {0, 0};
    DrawView();
  }
};

namespace {

// Pulls a far edge that lies before the near one back onto it, so a rectangle squeezed out on a
// small desktop has size zero instead of a negative one.
tui::Rect Normalised(tui::Rect r) {
  r.b.x = std::max(r.b.x, r.a.x);
  r.b.y = std::max(r.b.y, r.a.y);
  return r;
}

}  // namespace

// Works from the text widths outwards and then caps by the desktop. For one pane, five items of
// width 20, a 12-character prompt line, a 10-character title, a heading of 2 rows and width 30, no
// larger descriptionRows and an 80x23 desktop, inner is 29, so width is 38 and height 5 + 2 + 1 +
// 6 = 14. The dialog starts at (21, 4) and the list is 22 wide, from row 4 up to row 9.
TPickerGeometry ComputePickerGeometry(const TListPicker& picker, int headingRows,
                                      int headingWidest, int titleLength,
                                      tui::Point desktopSize) {
  TPickerGeometry g;
  g.escLine = !picker.prompt.empty();
  if (g.escLine) g.promptLine = ("ESC - " + picker.prompt).substr(0, 255);
  const int s = static_cast<int>(g.promptLine.size());
  const int esc = g.escLine ? 1 : 0;
  const int paneWidth = picker.twoPane ? 40 : 0;
  const int itemWidth = picker.MaxItemWidth();
  const int inner = std::max({s, 22, titleLength + 8, itemWidth + paneWidth, headingWidest - 1});
  g.width = std::min(std::max(38, inner + 4), desktopSize.x);
  // A heading taller than the desktop allows still leaves the list one row.
  const int maxRows = std::max(0, desktopSize.y - esc - 7);
  g.headingRows = std::clamp(headingRows, 0, maxRows);
  const int rows = std::max<int>(picker.Count(), picker.descriptionRows);
  // The 6 fixed rows are the top frame, a gap above the list, the More row, two button rows and
  // the bottom frame. A prompt adds one more, and listTop and listBottom below split up the same
  // rows.
  g.height = std::min(rows + g.headingRows + esc + 6, desktopSize.y);
  const int left = (desktopSize.x - g.width) / 2;
  const int top = (desktopSize.y - g.height) / 2;
  g.dialog = tui::Rect(left, top, left + g.width, top + g.height);

  const int W = g.width;
  // Items too long for the screen are cut, in two panes where the description keeps its 40 columns.
  g.listWidth = std::min(std::max(itemWidth + 2, s), std::max(W - 2 - paneWidth, 1));
  const int listTop = g.headingRows + 2;
  // On a very low desktop the subtraction could end at or above listTop; the list still gets one
  // row.
  const int listBottom = std::max(g.height - esc - 4, listTop + 1);
  if (picker.twoPane) {
    g.list = tui::Rect(1, listTop, g.listWidth + 1, listBottom);
    // The column between the two panes, at listWidth + 1, is left free because LayOut puts the
    // scroll bar there.
    g.description = Normalised(tui::Rect(g.listWidth + 2, listTop, W - 1, listBottom));
  } else {
    // Adding 1 rounds the right edge up. With W 38 and listWidth 21 the list runs from 8 to 30,
    // one column wider than listWidth.
    g.list = tui::Rect((W - g.listWidth) / 2, listTop, (W + g.listWidth + 1) / 2, listBottom);
  }
  return g;
}

// ---- TPickerList ----

TPickerList::TPickerList(const tui::Rect& bounds, tui::ScrollBar* vScroll, TListPicker& p)
    : tui::SortedListBox(bounds, 1, vScroll), picker(p) {
  // Runs once the picker reference is bound, since GetText reads it. The preview and more pointers
  // are still null here, so ShowPicker has to show the first description itself.
  NewList(picker.items);
}

std::string TPickerList::GetText(int item, int maxLen) const {
  if (item < 0 || item >= static_cast<int>(picker.items.size())) return {};
  // A negative maxLen becomes 0 before the cast, which would otherwise turn it into a huge length
  // and return the whole text.
  return TListPicker::DisplayText(picker.items[static_cast<std::size_t>(item)])
      .substr(0, static_cast<std::size_t>(std::max(0, maxLen)));
}

// Scans from the first item and ignores case, so the first match in list order wins and the items
// need not be sorted. An empty prefix matches item 0.
int TPickerList::FindPrefix(std::string_view prefix) const {
  for (std::size_t i = 0; i < picker.items.size(); ++i) {
    const std::string text = TListPicker::DisplayText(picker.items[i]);
    // Skipping shorter texts also keeps text[k] within range in the loop below.
    if (text.size() < prefix.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < prefix.size() && same; ++k)
      same = tui::UpCase(static_cast<unsigned char>(text[k])) ==
             tui::UpCase(static_cast<unsigned char>(prefix[k]));
    if (same) return static_cast<int>(i);
  }
  return -1;
}

void TPickerList::FocusItem(int item) {
  // Compared before the base call, which may move focused. Focusing the same item again, as LayOut
  // does, then leaves the description and its scroll position alone.
  const bool changed = item != focused;
  tui::SortedListBox::FocusItem(item);
  if (changed) ShowDescription(item);
  if (more != nullptr) more->Update();
}

void TPickerList::ShowDescription(int item) {
  if (preview == nullptr) return;
  // Stays null when the item has no page, so the pane does not go on showing the previous item's
  // description.
  TTextBuffer* page = nullptr;
  if (item >= 0 && item < static_cast<int>(picker.pages.size()))
    page = picker.pages[static_cast<std::size_t>(item)].get();
  preview->Show(page);
}

void TPickerList::HandleEvent(tui::Event& e) {
  if (GetState(tui::sfFocused)) {
    if (e.what == tui::evCommand && e.message.command == tui::cmCancel) {
      e.message.command = cmPickCancel;
      e.message.infoPtr = this;
      return;  // not cleared: the application's wait ends on it
    }
    if (e.what == tui::evKeyDown && e.key.code == tui::kbEnter) {
      e = tui::Event::Cmd(cmPickDone, this);
      return;
    }
  }
  // Noted before the base class handles the event, as it may clear or change it.
  const bool doubleClick = e.what == tui::evMouseDown && e.mouse.doubleClick;
  const int before = topItem;
  tui::SortedListBox::HandleEvent(e);
  if (doubleClick) {
    // Queued only after the base class has handled the click, because PickerChoice reads the
    // focused item when the wait ends.
    PutEvent(tui::Event::Cmd(cmPickDone, this));
    return;
  }
  // Catches scrolling that moves topItem without going through FocusItem.
  if (before != topItem && more != nullptr) more->Update();
}

// ---- TMoreIndicator ----

TMoreIndicator::TMoreIndicator(const tui::Rect& bounds, TPickerList* l) : tui::View(bounds), list(l) {
  eventMask = 0;
}

std::string TMoreIndicator::Text() const {
  if (list == nullptr) return {};
  const bool above = list->topItem > 0;
  // With topItem 3, 5 visible rows and 12 items, 8 < 12 gives a down arrow beside the up arrow; at
  // topItem 7 the sum is 12 and only the up arrow is left.
  const bool below = list->topItem + list->size.y < list->Range();
  if (!above && !below) return {};
  std::string text = "More ";
  if (above) text += '\x18';
  if (below) text += '\x19';
  return text;
}

void TMoreIndicator::Update() {
  const bool shown = !Text().empty();
  if (shown != GetState(tui::sfVisible)) SetState(tui::sfVisible, shown);
  // Redrawn even when visibility stays the same, since the arrows may have changed.
  DrawView();
}

void TMoreIndicator::Draw() {
  tui::DrawBuffer b;
  const std::uint8_t color = GetColor(1);
  // Blanks the full width first, so a text with one arrow leaves nothing behind from one with two.
  b.MoveChar(0, ' ', color, size.x);
  b.MoveStr(0, Text(), color);
  WriteLine(0, 0, size.x, 1, b);
}

// ---- TPickerDialog ----

TPickerDialog::TPickerDialog(const TPickerGeometry& g, const std::string& title)
    : tui::Dialog(g.dialog, title), geometry(g) {}

TPickerDialog::~TPickerDialog() {
  // The list's items and pages belong to the engine's picker.
  if (list_ != nullptr) {
    // The views are destroyed after this body, so the list must not be left pointing at a pane or
    // indicator that may go before it.
    list_->preview = nullptr;
    list_->more = nullptr;
  }
}

void TPickerDialog::HandleEvent(tui::Event& e) {
  // The list turns cancel into cmPickCancel while it has the focus; with the
  // description pane focused the dialog must, or Esc would do nothing.
  if (e.what == tui::evCommand && e.message.command == tui::cmCancel &&
      (list_ == nullptr || !list_->GetState(tui::sfFocused))) {
    e.message.command = cmPickCancel;
    e.message.infoPtr = this;
    return;
  }
  tui::Dialog::HandleEvent(e);
}

TPickerDialog* ShowPicker(TListPicker& picker, tui::Group& desktop) {
  // The placeholder goes into the picker's own items before anything is measured. It counts as an
  // ordinary item, so choosing it gives 1 and its text.
  if (picker.items.empty()) picker.AddItem("EMPTY LIST");
  TTextPage* headingPage = picker.heading.get();
  const std::string title = headingPage != nullptr ? PageTitle(*headingPage) : std::string();

  // These bounds only serve to measure the heading, whose rows and width are needed before the
  // dialog's size is known. LayOut places it afterwards.
  auto* heading = new TPagePane(tui::Rect(1, 1, 69, 5), false);
  heading->Show(headingPage);
  heading->LayoutForSize();
  const int rows = headingPage != nullptr && headingPage->Length() > 0 ? heading->Lines() : 0;
  const int widest = heading->layout.Widest();
  const TPickerGeometry g =
      ComputePickerGeometry(picker, rows, widest, static_cast<int>(title.size()), desktop.size);

  auto* d = new TPickerDialog(g, title);
  // Kept for FitTo, which computes the geometry again without measuring the heading a second time.
  d->headingRows_ = rows;
  d->headingWidest_ = widest;
  d->titleLength_ = static_cast<int>(title.size());
  const tui::Rect cell(0, 0, 1, 1);  // every view is placed by LayOut
  d->bar_ = new tui::ScrollBar(cell);
  d->Insert(d->bar_);
  auto* list = new TPickerList(cell, d->bar_, picker);
  d->list_ = list;
  if (picker.twoPane) {
    auto* description = new TPagePane(cell, true);
    d->Insert(description);
    d->description_ = description;
    list->preview = description;
  }
  d->Insert(list);
  d->Insert(heading);
  d->heading_ = heading;
  if (g.escLine) {
    d->prompt_ = new tui::StaticText(cell, g.promptLine);
    d->Insert(d->prompt_);
  }
  auto* more = new TMoreIndicator(cell, list);
  d->Insert(more);
  d->more_ = more;
  list->more = more;
  d->done_ = new tui::Button(tui::Rect(0, 0, 14, 2), "~Enter~", cmPickDone, tui::bfDefault);
  d->Insert(d->done_);
  d->cancel_ = new tui::Button(tui::Rect(0, 0, 14, 2), "~Esc~-Cancel", cmPickCancel, tui::bfNormal);
  d->Insert(d->cancel_);
  // Must follow the creation of the views: LayOut checks only description_ and prompt_ for null
  // and uses the others directly.
  d->LayOut(g);
  // FocusItem shows a description only when the item changes, so the first one has to be asked
  // for.
  list->ShowDescription(list->focused);
  list->Select();
  d->SetState(tui::sfModal, true);
  desktop.Insert(d);
  return d;
}

void TPickerDialog::LayOut(const TPickerGeometry& g) {
  geometry = g;
  const int W = g.width;
  const int H = g.height;
  if (GetBounds() != g.dialog) ChangeBounds(g.dialog);
  bar_->Locate(tui::Rect(g.list.b.x, g.list.a.y, g.list.b.x + 1, g.list.b.y));
  list_->Locate(g.list);
  if (description_ != nullptr) description_->Locate(g.description);
  heading_->Locate(tui::Rect(1, 1, W - 1, 1 + g.headingRows));
  if (prompt_ != nullptr) prompt_->Locate(tui::Rect(g.list.a.x, g.list.b.y, g.list.b.x, g.list.b.y + 1));
  // Seven columns hold "More " and both arrows. They lie at the right end of the prompt's row.
  more_->Locate(tui::Rect(g.list.b.x - 7, g.list.b.y, g.list.b.x, g.list.b.y + 1));
  done_->Locate(tui::Rect(W / 2 - 15, H - 3, W / 2 - 1, H - 1));
  cancel_->Locate(tui::Rect(W / 2 + 1, H - 3, W / 2 + 15, H - 1));
  // The focused item stays in sight in a list of another height.
  list_->FocusItem(list_->focused);
  more_->Update();
  DrawView();
}

void TPickerDialog::FitTo(tui::Point desktopSize) {
  if (list_ == nullptr) return;
  LayOut(ComputePickerGeometry(list_->picker, headingRows_, headingWidest_, titleLength_, desktopSize));
}

int PickerChoice(const TPickerDialog& dialog, tui::Command command, std::string& chosen) {
  // Cleared first, so each return of 0 leaves it empty.
  chosen.clear();
  const TPickerList* list = dialog.List();
  if (command != cmPickDone || list == nullptr) return 0;
  const auto& items = list->picker.items;
  if (list->focused < 0 || list->focused >= static_cast<int>(items.size())) return 0;
  // The full item, including what follows a '|' that GetText leaves off the screen.
  chosen = items[static_cast<std::size_t>(list->focused)];
  return list->focused + 1;
}

int PickerResult(TPickerDialog& dialog, const std::function<tui::Command()>& execute,
                 std::string& chosen) {
  // An empty execute counts as cancel, giving 0.
  const tui::Command command = execute ? execute() : tui::Command{tui::cmCancel};
  // The choice is read while the dialog still exists; freeing it is left to DonePicker.
  const int result = PickerChoice(dialog, command, chosen);
  FreezeDesktop();
  return result;
}

void DonePicker(TPickerDialog* dialog) {
  if (dialog == nullptr) return;
  // Taken out of its owner before the delete, so the desktop keeps no pointer to a freed view.
  if (dialog->Owner() != nullptr) dialog->Owner()->Remove(dialog);
  delete dialog;  // the panes give their pages back as they go
}

}  // namespace mero
