// The history store and the drop-down list of earlier entries.
#include "tui/history.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "tui/group.h"
#include "tui/input_line.h"
#include "tui/list_viewer.h"
#include "tui/scroll_bar.h"
#include "tui/window.h"

namespace tui {
namespace {

// Keeps recent texts per id in one process-wide store and lets the user pick one. Each list runs
// oldest to newest, and HistoryStr reverses it so that row 0 of the viewer is the newest. A click
// on the button, or Down while the linked line has focus, records the line's text and runs a modal
// HistoryWindow; cmOK then copies the focused entry into the line.
constexpr std::size_t kMaxEntries = 20;

std::map<std::uint8_t, std::vector<std::string>>& Store() {
  static std::map<std::uint8_t, std::vector<std::string>> store;
  return store;
}

// The entries of one id, most recent first.
class HistoryViewer : public ListViewer {
 public:
  HistoryViewer(const Rect& r, ScrollBar* v, std::uint8_t id) : ListViewer(r, 1, nullptr, v), id_(id) {
    SetRange(HistoryCount(id));
  }
  std::string GetText(int item, int maxLen) const override {
    return HistoryStr(id_, item).substr(0, static_cast<std::size_t>(std::max(0, maxLen)));
  }
  void HandleEvent(Event& e) override {
    if ((e.what == evMouseDown && e.mouse.doubleClick) || (e.what == evKeyDown && e.key.code == kbEnter)) {
      EndModal(cmOK);
      ClearEvent(e);
      return;
    }
    if ((e.what == evKeyDown && e.key.code == kbEsc) || (e.what == evCommand && e.message.command == cmCancel)) {
      EndModal(cmCancel);
      ClearEvent(e);
      return;
    }
    ListViewer::HandleEvent(e);
  }

 private:
  std::uint8_t id_;
};

class HistoryWindow : public Window {
 public:
  HistoryWindow(const Rect& r, std::uint8_t id) : Window(r, "", wnNoNumber) {
    flags = wfClose;
    palette = WindowPalette::Cyan;
    auto* bar = StandardScrollBar(true);
    viewer = new HistoryViewer(Rect(1, 1, size.x - 1, size.y - 1), bar, id);
    Insert(viewer);
    viewer->Select();
  }
  void HandleEvent(Event& e) override {
    Window::HandleEvent(e);
    // A click outside the list closes it.
    if (e.what == evMouseDown && !MouseInView(e.mouse.where)) {
      EndModal(cmCancel);
      ClearEvent(e);
    }
  }
  HistoryViewer* viewer;
};

}  // namespace

void HistoryAdd(std::uint8_t id, std::string_view text) {
  if (text.empty()) return;
  auto& list = Store()[id];
  // Dropping the equal entry first turns a repeat into a move to the newest place; a list thus
  // grows by at most one, and a single erase restores the limit.
  std::erase(list, std::string(text));
  list.emplace_back(text);
  if (list.size() > kMaxEntries) list.erase(list.begin());
}

int HistoryCount(std::uint8_t id) {
  auto it = Store().find(id);
  return it == Store().end() ? 0 : static_cast<int>(it->second.size());
}

std::string HistoryStr(std::uint8_t id, int index) {
  auto it = Store().find(id);
  if (it == Store().end() || index < 0 || index >= static_cast<int>(it->second.size())) return {};
  // The index counts back from the newest: with 5 entries, index 1 reads element 5 - 1 - 1 = 3.
  return it->second[it->second.size() - 1 - static_cast<std::size_t>(index)];
}

void HistoryClear() { Store().clear(); }

History::History(const Rect& bounds, InputLine* l, std::uint8_t id) : View(bounds), link(l), historyId(id) {
  options |= ofPostProcess;
  eventMask |= evBroadcast;
}

void History::Draw() {
  DrawBuffer b;
  b.MoveChar(0, 0xDE, GetColor(2), 1);
  b.MoveChar(1, 0x19, GetColor(1), 1);
  b.MoveChar(2, 0xDD, GetColor(2), 1);
  WriteLine(0, 0, size.x, size.y, b);
}

void History::RecordHistory() {
  if (link) HistoryAdd(historyId, link->Text());
}

void History::Open() {
  if (!link || !link->Focus() || !Owner()) return;
  RecordHistory();
  // Below the input line, as wide as it plus the button, up to seven entries high.
  Rect r = link->GetBounds();
  r.b.x = GetBounds().b.x + 1;
  r.a.x -= 1;
  r.a.y -= 1;
  // The 2 covers the border rows. A line at (10,4)-(30,5) with a button ending at x 33 and 3
  // entries gives (9,3)-(34,8); if the owner ends at y 6, it moves up to (9,1)-(34,6).
  r.b.y = r.a.y + std::min(HistoryCount(historyId), 7) + 2;
  const Rect limits = Owner()->GetExtent();
  if (r.b.y > limits.b.y) r.Move(0, limits.b.y - r.b.y);
  r = r.Intersect(limits);
  // Under three rows no entry fits between the borders, which is also the case with no history.
  if (r.Height() < 3) return;
  auto w = std::make_unique<HistoryWindow>(r, historyId);
  // ExecView takes the window out again before it returns, so w still owns it and viewer->focused
  // can be read.
  const Command c = Owner()->ExecView(w.get());
  if (c == cmOK) {
    link->SetText(HistoryStr(historyId, w->viewer->focused));
    link->DrawView();
  }
}

void History::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (e.what == evMouseDown) {
    ClearEvent(e);
    Open();
    return;
  }
  if (e.what == evKeyDown && link && link->GetState(sfFocused) && e.key.code == kbDown) {
    ClearEvent(e);
    Open();
    return;
  }
  if (e.what != evBroadcast) return;
  if (e.message.command == cmRecordHistory) RecordHistory();
  // infoPtr tells which view released the focus, so other lines' releases are ignored.
  if (e.message.command == cmReleasedFocus && e.message.infoPtr == link) RecordHistory();
}

}  // namespace tui
