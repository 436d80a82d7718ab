// The window stack of TLessonApp: opening, showing, placing and closing the
// question windows of the lesson, and Go Back.
#include "ui/window_stack.h"

#include <typeinfo>

#include "engine/bridge.h"
#include "services/fatal.h"
#include "exercise/text_page.h"
#include "tui/desktop.h"
#include "ui/lesson_app.h"
#include "ui/menus.h"
#include "ui/question_window.h"
#include "ui/text_view.h"
#include "ui/window_placement.h"

namespace mero {

TQuestionWindow* TLessonApp::FrontQuestionWindow() const {
  tui::View* v = desktop_->FirstThat([](tui::View* view) { return typeid(*view) == typeid(TQuestionWindow); });
  return static_cast<TQuestionWindow*>(v);
}

TQuestionWindow* TLessonApp::TopWindowOrNone() const {
  if (count_ == 0) return nullptr;
  TQuestionWindow* w = stack_[static_cast<std::size_t>(count_ - 1)].window;
  if (w == nullptr) FatalError("Missing window");
  return w;
}

TQuestionWindow* TLessonApp::TopWindow() const {
  TQuestionWindow* w = TopWindowOrNone();
  if (w == nullptr) FatalError("Missing Window");
  return w;
}

void TLessonApp::RefreshChoices() { tui::Message(desktop_, tui::evBroadcast, cmRefreshChoices); }

void TLessonApp::CreateWindow() {
  const tui::Rect r = ComputeWindowBounds(TopWindowOrNone(), nullptr, desktop_->size);
  const std::string title = pendingTitle ? pendingTitle() : std::string();
  auto* window = new TQuestionWindow(r, title, kPageNew);
  window->Hide();
  desktop_->Insert(window);
}

void TLessonApp::OpenPage() {
  TriedChoices().reset();
  // The stack holds 20 windows; a lesson that nests deeper is a fault of the exercise.
  if (count_ >= kMaxStackWindows) FatalError("Too many windows: more than 20 pages are open");
  CreateWindow();
  ++count_;
  Entry(count_).window = FrontQuestionWindow();
  if (count_ > 1 && Entry(count_ - 1).window != nullptr) Entry(count_ - 1).window->isTop = false;
  RefreshChoices();
}

void TLessonApp::ClosePage() {
  if (count_ == 0) return;
  // The stack's own top window is closed, even when a hypertext window is in front.
  TQuestionWindow* w = Entry(count_).window;
  Entry(count_).window = nullptr;
  --count_;
  if (w != nullptr) tui::View::Destroy(w);
  if (count_ > 0 && Entry(count_).window != nullptr) Entry(count_).window->isTop = true;
  GoBack();
  RefreshChoices();
}

void TLessonApp::CloseAllPages() {
  while (count_ > 0) ClosePage();
  Entry(1).bounds = desktop_->GetExtent();
}

void TLessonApp::SetPageKind(std::uint8_t kind) {
  if (TQuestionWindow* w = TopWindowOrNone()) w->kind = kind;
}

void TLessonApp::RunPage() {
  ShowCurrentWindow();
  TQuestionWindow* w = FrontQuestionWindow();
  if (w == nullptr) return;
  const std::uint8_t k = w->kind;
  if (k == kPageNew || k == kQuestionPage || k == kMessagePage || k == kTextPageKind || k == kMissingPage) Run();
}

void TLessonApp::ShowCurrentWindow() {
  if (FrontQuestionWindow() == nullptr) {
    OpenPage();
    SetPageKind(kMissingPage);
  }
  TQuestionWindow* w = FrontQuestionWindow();
  if (!w->GetState(tui::sfVisible)) {
    std::unique_ptr<TTextPage> page = takePendingPage ? takePendingPage() : nullptr;
    if (!page) page = std::make_unique<TTextPage>();
    const bool empty = page->Length() == 0;
    const std::string title = PageTitle(*page);
    delete w->text->Detach();  // a page left from an earlier showing
    w->text->Attach(page.release());
    w->SetTitle(w->kind == kMissingPage ? "*** MISSING PUSHQ " + title + " ***" : title);
    w->text->LayoutForSize();
    if (w->kind == kHypertextPage || w->kind == kHelpPage) {
      w->AddGoBackButton();
    } else if (w->defaultControl == nullptr) {
      w->AddContinueButton("~Enter~ to continue");
    }
    if (count_ > 0) PlaceWindow(count_);
    if (w->text->EndVisible()) {
      if (TQuestionText* q = w->QuestionText()) q->seen = true;
    } else {
      w->AddMoreButton();
    }
    if (empty && (w->kind == kMessagePage || w->kind == kTextPageKind)) {
      w->kind = kEmptyPage;
      return;
    }
    w->Show();
    w->Select();
  }
  if (w->defaultControl == nullptr) return;
  ++w->timesShown;
  if (TriedChoices() != w->chosenSet) {
    w->chosenSet = TriedChoices();
    RefreshChoices();
  }
  w->defaultControl->Select();
}

void TLessonApp::PlaceWindow(int i) {
  TStackEntry& entry = Entry(i);
  if (entry.window == nullptr) return;
  if (!PlacementOptions().expose && !entry.bounds.Empty()) {
    // A rectangle saved on a larger screen is kept, and the window shown inside this one.
    entry.window->Locate(tui::KeepInside(entry.bounds, desktop_->size));
    return;
  }
  TQuestionWindow* below = i > 1 ? Entry(i - 1).window : nullptr;
  entry.window->Locate(ComputeWindowBounds(below, entry.window, desktop_->size));
}

void TLessonApp::ReplaceAllWindows() {
  for (int i = 1; i <= count_; ++i) {
    Entry(i).bounds = tui::Rect();
    PlaceWindow(i);
    if (Entry(i).window != nullptr) Entry(i).window->Select();
  }
}

void TLessonApp::GoBack() {
  // Hypertext, help and option-key pages are put away: shown again only when the student asks
  // for one, never behind the next list or feedback.
  desktop_->ForEach([](tui::View* v) {
    auto* w = dynamic_cast<TQuestionWindow*>(v);
    if (w != nullptr && (w->kind == kHypertextPage || w->kind == kHelpPage)) w->Hide();
  });
  if (TQuestionWindow* top = TopWindowOrNone()) {
    for (int i = 1; i <= count_; ++i)
      if (Entry(i).window != nullptr) Entry(i).window->MakeFirst();
    if (top->GetState(tui::sfVisible)) top->Select();
  }
  if (picker_ != nullptr) picker_->Select();
}

}  // namespace mero
