// The application object: painting the screen, the event source and the outermost loop.
#include "tui/application.h"

#include <algorithm>
#include <chrono>

#include "tui/command_set.h"
#include "tui/desktop.h"
#include "tui/menu_view.h"
#include "tui/palette.h"
#include "tui/screen_state.h"
#include "tui/status_line.h"
#include "tui/window.h"

namespace tui {
namespace {
Application* g_app = nullptr;

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Application* TheApp() { return g_app; }

Application::Application(Terminal& terminal)
    : Group(Rect(0, 0, terminal.Size().x, terminal.Size().y)), terminal_(terminal), kind_(terminal.Kind()) {
  g_app = this;
  palette_ = DefaultAppPalette(kind_);
  shadowAttr = kind_ == ScreenKind::Color ? 0x08 : 0x07;
  screen_.Resize(size);
  SetCanvas(&screen_);
  SetPainter([] {
    if (g_app) g_app->Flush(true);
  });
  state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  options = 0;
  desktop_ = new Desktop(DesktopRect());
  Insert(desktop_);
  RequestPaint();
}

Application::~Application() {
  // Children go before the canvas they draw on.
  DeleteChildren();
  CollectDestroyed();
  SetCanvas(nullptr);
  SetPainter(nullptr);
  if (g_app == this) g_app = nullptr;
}

void Application::SetMenuBar(MenuBar* bar) {
  if (menuBar_) {
    Remove(menuBar_);
    delete menuBar_;
  }
  menuBar_ = bar;
  if (bar) Insert(bar);
}

void Application::SetStatusLine(StatusLine* line) {
  if (statusLine_) {
    Remove(statusLine_);
    delete statusLine_;
  }
  statusLine_ = line;
  if (line) {
    if (desktop_) InsertBefore(line, desktop_);
    else Insert(line);
    // The status line sits above the desktop in z-order so menu boxes still cover it.
    line->PutInFrontOf(desktop_);
  }
}

Command Application::Run() {
  ModalStack().push_back(this);
  struct Pop {
    Application* app;
    ~Pop() { ForgetView(app); }
  } pop{this};
  return Execute();
}

void Application::Flush(bool force) {
  const bool requested = TakePaintRequest();
  if (!requested && !force) return;
  for (Cell& c : screen_.cells) c = Cell{' ', 0x07};
  PaintChildren(screen_, GetExtent());
  // Only rows that differ from what the terminal was last given are sent again.
  const bool all = force || sent_.size() != screen_.cells.size();
  if (all) sent_.assign(screen_.cells.size(), Cell{});
  for (int y = 0; y < screen_.size.y; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(screen_.size.x);
    if (!all && std::equal(screen_.cells.begin() + static_cast<std::ptrdiff_t>(at),
                           screen_.cells.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(screen_.size.x)),
                           sent_.begin() + static_cast<std::ptrdiff_t>(at)))
      continue;
    terminal_.WriteRow(0, y, screen_.Row(y), screen_.size.x);
    std::copy_n(screen_.Row(y), screen_.size.x, sent_.begin() + static_cast<std::ptrdiff_t>(at));
  }
  // The cursor of the focused view at the end of the focus chain.
  View* v = this;
  while (auto* g = dynamic_cast<Group*>(v)) {
    if (!g->Current()) break;
    v = g->Current();
  }
  bool visible = v != this && v->GetState(sfCursorVis) && v->GetState(sfFocused) && v->Exposed();
  Point where = v->MakeGlobal(v->cursor);
  for (const View* o = v; visible && o; o = o->Owner())
    if (!o->MouseInView(where)) visible = false;
  terminal_.SetCursor(where, visible);
  terminal_.Flush();
}

void Application::Resize(Point s) {
  screen_.Resize(s);
  ChangeBounds(Rect(0, 0, s.x, s.y));
  RequestPaint();
}

void Application::ReadTerminal(Event& e, int timeoutMs) {
  e = Event{};
  if (!peeked_.empty()) {
    e = peeked_.front();
    peeked_.pop_front();
    return;
  }
  // A held button repeats while nothing else comes.
  const int repeat = mouse_.MsUntilRepeat(NowMs());
  if (repeat >= 0 && (timeoutMs < 0 || repeat < timeoutMs)) timeoutMs = repeat;
  std::optional<TerminalEvent> t = terminal_.NextEvent(timeoutMs);
  if (!t) {
    if (std::optional<Event> r = mouse_.Repeat(NowMs())) e = *r;
    return;
  }
  switch (t->kind) {
    case TerminalEvent::Key:
      mouse_.Forget();
      e.what = evKeyDown;
      e.key = t->key;
      break;
    case TerminalEvent::Mouse: {
      std::vector<Event> events = mouse_.Take(*t, NowMs());
      if (events.empty()) break;
      e = events.front();
      for (std::size_t i = 1; i < events.size(); ++i) peeked_.push_back(events[i]);
      break;
    }
    case TerminalEvent::Resize:
      Resize(t->newSize);
      break;
  }
}

void Application::GetEvent(Event& e) {
  CollectDestroyed();
  e = Event{};
  if (!pending_.empty()) {
    e = pending_.front();
    pending_.pop_front();
  } else {
    // The screen settles (status line, help context, commands, clock) before the next input.
    Idle();
    CollectDestroyed();
    Flush();
    ReadTerminal(e, idleTimeoutMs);
    if (e.what == evNothing) return;
  }
  if (!statusLine_ || MovingByKeys()) return;
  if (e.what == evKeyDown || (e.what == evMouseDown && statusLine_->ContainsMouse(e))) statusLine_->HandleEvent(e);
}

void Application::PutEvent(const Event& e) { pending_.push_back(e); }
void Application::PutBack(const Event& e) { pending_.push_front(e); }
bool Application::EventAvail() {
  if (!pending_.empty() || !peeked_.empty()) return true;
  // Peek at the terminal: what arrived is kept for the next GetEvent.
  Event e;
  ReadTerminal(e, 0);
  if (e.what == evNothing) return false;
  peeked_.push_front(e);
  return true;
}

void Application::Suspend() { terminal_.Suspend(); }

void Application::Resume() {
  terminal_.Resume();
  sent_.clear();
  Flush(true);
}

void Application::HandleEvent(Event& e) {
  // Alt-1 .. Alt-9 select the window with that number.
  if (e.what == evKeyDown && desktop_) {
    const unsigned char c = AltChar(e.key.code);
    if (c >= '1' && c <= '9') {
      Event b = Event::Cmd(cmSelectWindowNum, nullptr, evBroadcast);
      b.message.infoLong = c - '0';
      desktop_->HandleEvent(b);
      if (b.what == evNothing) {
        ClearEvent(e);
        return;
      }
    }
  }
  Group::HandleEvent(e);
  if (e.what == evCommand && e.message.command == cmQuit) {
    // Every window is asked, not only the focused one: an editor behind
    // others offers its unsaved text for saving, and Cancel stays.
    if (Valid(cmQuit)) EndModal(cmQuit);
    ClearEvent(e);
  }
}

void Application::Idle() {
  if (statusLine_) statusLine_->Update();
  if (TakeCommandSetChanged()) Message(this, evBroadcast, cmCommandSetChanged);
}

View* Application::ValidView(View* p) {
  if (!p) return nullptr;
  if (p->Valid(cmValid)) return p;
  delete p;
  return nullptr;
}

View* Application::InsertWindow(View* window) {
  View* w = ValidView(window);
  if (w) desktop_->Insert(w);
  return w;
}

Command Application::ExecDialog(View* dialog) {
  if (!dialog) return cmCancel;
  // A dialog larger than the desktop (a short screen) is cut to fit, its
  // controls following their grow modes; it is centred on insertion as before.
  if (dialog->Owner() == nullptr) {
    const Rect inside = KeepInside(dialog->GetBounds(), desktop_->size);
    if (inside != dialog->GetBounds()) {
      if (auto* w = dynamic_cast<Window*>(dialog); w != nullptr && inside.b - inside.a != w->size) {
        w->uncutSize = w->size;  // a larger screen gives it back
        w->cutSize = inside.b - inside.a;
      }
      dialog->ChangeBounds(inside);
    }
  }
  Command c = desktop_->ExecView(dialog);
  return c;
}

}  // namespace tui
