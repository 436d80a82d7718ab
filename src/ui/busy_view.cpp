// The busy indicator's view on the bottom row and the object that shows and
// removes it.
#include "ui/busy_view.h"

#include "tui/application.h"
#include "tui/draw_buffer.h"
#include "tui/status_line.h"

namespace mero {

TBusyView::TBusyView(const tui::Rect& bounds, std::string text) : tui::View(bounds), message(std::move(text)) {
  eventMask = 0;
}

void TBusyView::Draw() {
  // Only the message's cells are written: the status line stays visible beside it.
  tui::DrawBuffer b;
  const int n = std::min<int>(static_cast<int>(message.size()), size.x);
  if (n <= 0) return;
  b.MoveStr(0, std::string_view(message).substr(0, static_cast<std::size_t>(n)), kBusyAttr);
  WriteLine(0, 0, n, 1, b);
}

TBusyDisplay::~TBusyDisplay() { Hide(); }

void TBusyDisplay::Show(const std::string& message) {
  if (view_ != nullptr) return;
  tui::Rect r = app_.GetExtent();
  r.a.y = r.b.y - 1;
  view_ = new TBusyView(r, message);
  app_.Insert(view_);
  view_->DrawView();
}

void TBusyDisplay::Hide() {
  if (view_ == nullptr) return;
  app_.Remove(view_);
  delete view_;
  view_ = nullptr;
  app_.DrawView();
}

}  // namespace mero
