// The response controls and the builders of a question window's response area.
#include "ui/response_area.h"

#include <algorithm>

#include "tui/keys.h"
#include "ui/button_row.h"
#include "ui/menus.h"
#include "ui/question_window.h"

namespace mero {

// Builds the controls at the bottom of a question window and keeps them in step with its state.
// The builders create the controls, then ArrangeButtons moves the visible buttons to their final
// columns. A builder with an input line or check boxes sets defaultControl before it adds buttons,
// because a button claims it only while it is null. AddMoreButton hides the response controls
// present when it runs, so it has to follow the other builders; the cmTextSeen broadcast shows
// them again and hides the more button.
int ButtonWidth(const std::string& title) { return static_cast<int>(title.size()) + 4; }

// The gap of 2 is counted after the last button too, so a right-hand row placed by this width ends
// 2 columns short of its limit.
int RowWidth(const std::string& items) {
  int width = 0;
  for (const std::string& item : SplitBarList(items)) width += ButtonWidth(EnsureHotKey(item)) + 2;
  return width;
}

bool ButtonDisabled(const tui::Button& button) {
  const auto* window = dynamic_cast<const TQuestionWindow*>(button.Owner());
  if (window == nullptr) return false;
  if (!window->isTop) return true;
  // Continue itself gives 0 and falls outside the range, so it is disabled only while its window
  // is not on top.
  const int k = static_cast<int>(button.command) - static_cast<int>(cmContinue);
  if (k < 1 || k > 20) return false;
  return window->chosenSet.test(static_cast<std::size_t>(k));
}

void TResponseButton::HandleEvent(tui::Event& e) {
  if (e.what == tui::evKeyDown) {
    const unsigned char hot = static_cast<unsigned char>(HotKeyOf(title));
    const bool altHot = hot != 0 && e.key.code == tui::AltKey(hot);
    // A plain letter counts only in the post-process phase, after the focused view has had its
    // chance at the key, so typing into the input line does not jump to a button.
    const bool plainHot = hot != 0 && Owner() != nullptr &&
                          Owner()->CurrentPhase() == tui::Phase::PostProcess && e.key.Char() >= 0x20 &&
                          tui::UpCase(e.key.Char()) == hot;
    if (altHot || plainHot) {
      // A hot key moves the focus to its button and never presses it.
      Focus();
      // The event is cleared and the base handler skipped; otherwise the base button would still
      // see the hot key.
      ClearEvent(e);
      return;
    }
  }
  tui::Button::HandleEvent(e);
  if (e.what != tui::evBroadcast) return;
  if (e.message.command == cmRefreshChoices) {
    SetState(tui::sfDisabled, ButtonDisabled(*this));
    DrawView();
  } else if (e.message.command == cmTextSeen) {
    Show();
  }
}

// A request to enable the button does not stick while ButtonDisabled holds: the flag is set again
// at once. The base SetState is called for that, as calling this override would recurse.
void TResponseButton::SetState(std::uint16_t mask, bool enable) {
  tui::Button::SetState(mask, enable);
  if (!GetState(tui::sfDisabled) && ButtonDisabled(*this)) tui::Button::SetState(tui::sfDisabled, true);
}

void TMoreButton::HandleEvent(tui::Event& e) {
  tui::Button::HandleEvent(e);
  if (e.what == tui::evBroadcast && e.message.command == cmTextSeen) Hide();
}

TResponseLabel::TResponseLabel(const tui::Rect& bounds, std::string text, tui::View* link)
    : tui::Label(bounds, std::move(text), link) {
  eventMask |= tui::evBroadcast;
}

void TResponseLabel::HandleEvent(tui::Event& e) {
  tui::Label::HandleEvent(e);
  if (e.what != tui::evBroadcast || e.message.command != cmTextSeen) return;
  Show();
  // The linked input line or check boxes have no cmTextSeen handling of their own here, so the
  // label brings them back after AddMoreButton hid them.
  if (link != nullptr) link->Show();
}

// The base class is initialized before entries_, so it gets the items before they are moved away.
TResponseCheckBoxes::TResponseCheckBoxes(const tui::Rect& bounds, std::vector<std::string> items)
    : tui::CheckBoxes(bounds, items), entries_(std::move(items)) {}

// The range test comes first so that the shift stays within the 16 bits; a value of 5 marks items
// 0 and 2.
bool TResponseCheckBoxes::Mark(int item) const { return item >= 0 && item < 16 && ((value >> item) & 1u) != 0; }

void TResponseCheckBoxes::Press(int item) {
  if (item < 0 || item >= 16) return;
  tui::CheckBoxes::Press(item);
}

// ---- The builders of TQuestionWindow ----

void TQuestionWindow::AddButtonRow(int x, int baseRow, int direction, int defaultIndex, int baseCommand,
                                   const std::string& items, bool tight) {
  // Only the left row decides the spacing that ArrangeButtons uses later; the right-hand row
  // passes false and must not overwrite it.
  if (direction == 1) rowTight_ = tight;
  tui::Rect r(x, baseRow - 3, x, baseRow - 1);
  if (direction == -1) r.Move(-RowWidth(items), 0);
  int i = 0;
  for (const std::string& item : SplitBarList(items)) {
    ++i;
    ++buttonCount;
    const std::string title = EnsureHotKey(item);
    // A tight row takes 2 columns off each button and drops the gap: "~G~o Back" has 9 characters,
    // so it is 13 wide with a step of 15, or 11 wide with a step of 11.
    const int w = tight ? ButtonWidth(title) - 2 : ButtonWidth(title);
    r.b.x = r.a.x + w;
    auto* button = new TResponseButton(r, title, static_cast<tui::Command>(baseCommand + i - 1),
                                       i == defaultIndex ? tui::bfDefault : tui::bfNormal);
    button->growMode = direction == -1 ? tui::gfGrowAll : tui::gfGrowLoY | tui::gfGrowHiY;
    // With defaultIndex 0 the first button takes the focus default if none is set, yet no button
    // gets bfDefault, since i starts at 1.
    if (defaultControl == nullptr && (defaultIndex == 0 || i == defaultIndex)) defaultControl = button;
    Insert(button);
    r.Move(w + (tight ? 0 : 2), 0);
    r.b.x = r.a.x;
  }
}

void TQuestionWindow::AddExtraButtons(const std::string& items) {
  if (!items.empty()) AddButtonRow(size.x - 1, size.y, -1, 0, cmExtraButton, items, false);
  // Runs even without extras, because the builders that call this rely on it to lay out their left
  // row as well.
  ArrangeButtons();
}

void TQuestionWindow::AddChoiceButtons(const std::string& items, int defaultIndex, const std::string& extras) {
  // In a window 80 columns wide, rows adding up to 75 stay loose and 76 turns them tight.
  const bool tight = RowWidth(items) + RowWidth(extras) >= size.x - 4;
  AddButtonRow(1, size.y, 1, defaultIndex, cmResponse, items, tight);
  AddExtraButtons(extras);
}

// Collects the visible buttons on the button row, left group first and each group sorted by
// column, so the order does not depend on how the children are stored. leftCount may be null.
std::vector<tui::Button*> TQuestionWindow::RowButtons(std::size_t* leftCount) const {
  std::vector<tui::Button*> left, right;
  for (tui::View* v : Children()) {
    auto* b = dynamic_cast<tui::Button*>(v);
    if (b == nullptr || !b->GetState(tui::sfVisible) || b->origin.y != size.y - 3) continue;
    (b->command >= cmExtraButton ? right : left).push_back(b);
  }
  const auto byColumn = [](const tui::Button* a, const tui::Button* b) { return a->origin.x < b->origin.x; };
  std::stable_sort(left.begin(), left.end(), byColumn);
  std::stable_sort(right.begin(), right.end(), byColumn);
  if (leftCount != nullptr) *leftCount = left.size();
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

void TQuestionWindow::ArrangeButtons() {
  std::size_t leftCount = 0;
  const std::vector<tui::Button*> buttons = RowButtons(&leftCount);
  if (buttons.empty()) return;
  std::vector<TRowButton> left, right;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const TRowButton b{ButtonWidth(buttons[i]->title), static_cast<int>(PlainTitle(buttons[i]->title).size())};
    (i < leftCount ? left : right).push_back(b);
  }
  // The left group keeps its first column, so buttons beside an input line or check boxes are not
  // pulled over them.
  const int start = leftCount > 0 ? buttons.front()->origin.x : 1;
  const std::vector<TRowPlace> places = LayOutButtonRow(start, size.x - 1, left, right, rowTight_);
  // Places are matched to buttons by index, so both must keep the left-then-right order. Only
  // column and width change.
  for (std::size_t i = 0; i < buttons.size() && i < places.size(); ++i) {
    tui::Button* b = buttons[i];
    const tui::Rect r(places[i].x, b->origin.y, places[i].x + places[i].width, b->origin.y + b->size.y);
    if (r != b->GetBounds()) b->Locate(r);
  }
}

// Returns false only when the focus is not on a button of the row; true also covers the case where
// no usable button lies that way and the focus stays.
bool TQuestionWindow::MoveAlongButtons(int step) {
  const std::vector<tui::Button*> buttons = RowButtons();
  const auto at = std::find(buttons.begin(), buttons.end(), Current());
  if (at == buttons.end()) return false;
  std::vector<bool> usable;
  for (const tui::Button* b : buttons) usable.push_back(!b->GetState(tui::sfDisabled) && (b->options & tui::ofSelectable));
  const int next = NextButtonInRow(static_cast<int>(at - buttons.begin()), static_cast<int>(buttons.size()), step, usable);
  if (next >= 0) buttons[static_cast<std::size_t>(next)]->Focus();
  return true;
}

void TQuestionWindow::AddTextEntry(const std::string& labelText, int inputWidth, const std::string& items,
                                   int defaultIndex, const std::string& extras) {
  const int labelLength = static_cast<int>(labelText.size());
  auto* line = new TResponseInput(tui::Rect(3, size.y - 2, 3 + inputWidth, size.y - 1), 255);
  line->growMode = tui::gfGrowLoY | tui::gfGrowHiY;
  Insert(line);
  auto* label = new TResponseLabel(tui::Rect(1, size.y - 3, 1 + labelLength + 2, size.y - 2),
                                   EnsureHotKey(labelText), line);
  label->growMode = tui::gfGrowLoY | tui::gfGrowHiY;
  Insert(label);
  input = line;
  defaultControl = line;
  // The input starts at column 3, so 5 leaves two blank columns after it: a label of 8 and an
  // input of 20 put the buttons at column 25.
  const int x0 = std::max(labelLength, inputWidth) + 5;
  const bool tight = RowWidth(items) + RowWidth(extras) + x0 >= size.x - 4;
  AddButtonRow(x0, size.y, 1, defaultIndex, cmResponse, items, tight);
  AddExtraButtons(extras);
}

void TQuestionWindow::AddCheckList(const std::string& labelText, const std::string& itemList,
                                   const std::string& items, int defaultIndex, const std::string& extras) {
  std::vector<std::string> entries;
  int longest = 0;
  for (const std::string& entry : SplitBarList(itemList)) {
    longest = std::max(longest, static_cast<int>(entry.size()));
    entries.push_back(EnsureHotKey(entry));
  }
  const int n = static_cast<int>(entries.size());
  const int colWidth = longest + 8;
  const int labelLength = static_cast<int>(labelText.size());
  tui::Rect r;
  // Entries go on one line if everything fits in under 75 columns, else on two. Five entries of at
  // most 6 characters make columns of 14; with a label of 10 that is already 80, so they take 3
  // columns on two lines, 42 wide.
  if (labelLength + n * colWidth + RowWidth(items) + RowWidth(extras) < 75) {
    r = tui::Rect(0, 1, n * colWidth, 2);
  } else {
    r = tui::Rect(0, 0, ((n + 1) / 2) * colWidth, 2);
  }
  r.Move(labelLength + 3, size.y - 3);
  auto* cluster = new TResponseCheckBoxes(r, entries);
  cluster->growMode = tui::gfGrowLoY | tui::gfGrowHiY;
  checkBoxes = cluster;
  Insert(cluster);
  defaultControl = cluster;
  const bool tight = r.b.x + RowWidth(items) + RowWidth(extras) >= size.x - 4;
  AddButtonRow(r.b.x, size.y, 1, defaultIndex, cmResponse, items, tight);
  AddExtraButtons(extras);
  auto* label = new TResponseLabel(tui::Rect(1, size.y - 3, 1 + labelLength + 2, size.y - 2),
                                   EnsureHotKey(labelText), cluster);
  label->growMode = tui::gfGrowLoY | tui::gfGrowHiY;
  Insert(label);
}

void TQuestionWindow::AddGoBackButton() {
  AddButtonRow(1, size.y, 1, 1, cmGoBack, "~G~o Back", false);
  ArrangeButtons();
}

void TQuestionWindow::AddContinueButton(const std::string& title) {
  // Built without AddButtonRow, so the title is used as given, and buttonCount and rowTight_ stay
  // as they were.
  auto* button = new TResponseButton(tui::Rect(1, size.y - 3, 1 + ButtonWidth(title), size.y - 1), title,
                                     cmContinue, tui::bfNormal);
  button->growMode = tui::gfGrowLoY | tui::gfGrowHiY;
  Insert(button);
  if (defaultControl == nullptr) defaultControl = button;
  ArrangeButtons();
}

void TQuestionWindow::AddMoreButton() {
  for (tui::View* v : Children()) {
    auto* button = dynamic_cast<TResponseButton*>(v);
    // Extra buttons are left out of this test and stay visible while the text is still being read.
    const bool response = (button != nullptr && button->command < cmExtraButton) ||
                          dynamic_cast<TResponseLabel*>(v) != nullptr ||
                          dynamic_cast<TResponseInput*>(v) != nullptr ||
                          dynamic_cast<TResponseCheckBoxes*>(v) != nullptr;
    if (response) v->Hide();
  }
  // Kept before defaultControl is overwritten with the more button, which would otherwise lose the
  // response's own default.
  savedDefault = defaultControl;
  const std::string title = "~Enter~ for more";
  auto* more = new TMoreButton(tui::Rect(1, size.y - 3, 1 + ButtonWidth(title), size.y - 1), title,
                               cmMoreText, tui::bfNormal);
  more->growMode = tui::gfGrowLoY | tui::gfGrowHiY;
  Insert(more);
  defaultControl = more;
  ArrangeButtons();
}

}  // namespace mero
