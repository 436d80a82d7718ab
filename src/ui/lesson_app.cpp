// The lesson desktop application: construction, the engine's wait, command
// dispatch, idle work, option keys and the copy-drive check.
#include "ui/lesson_app.h"

#include <algorithm>
#include <vector>

#include "services/busy_indicator.h"
#include "services/configuration.h"
#include "services/desktop_freeze.h"
#include "services/dialogs.h"
#include "services/fatal.h"
#include "engine/answer_record.h"
#include "engine/button_captions.h"
#include "engine/exit_procedures.h"
#include "format/text_style.h"
#include "tui/command_set.h"
#include "tui/desktop.h"
#include "tui/menu_view.h"
#include "tui/message_box.h"
#include "tui/screen_state.h"
#include "tui/status_line.h"
#include "ui/answer_line.h"
#include "ui/history_buffer.h"
#include "ui/history_window.h"
#include "ui/list_picker.h"
#include "ui/menus.h"
#include "ui/question_window.h"
#include "ui/status_lines.h"
#include "ui/text_view.h"
#include "ui/time_view.h"
#include "ui/window_placement.h"

namespace mero {

namespace {

TLessonApp* g_lessonApp = nullptr;

constexpr int kClockWidth = 9;
constexpr int kBusyDelaySeconds = 5;

}  // namespace

// ---- TBaseApp ----

TBaseApp::TBaseApp(tui::Terminal& terminal) : tui::Application(terminal) {
  // Lesson text reads its colours from this application's palette.
  SetStylePalette([this](int entry) -> std::uint8_t {
    if (entry < 1 || entry > static_cast<int>(palette_.size())) return DefaultColourTextPalette(entry);
    return static_cast<std::uint8_t>(palette_[static_cast<std::size_t>(entry - 1)]);
  });
  tui::SetShowMarkers(true);
  shellAllowed = true;
  FreezeDesktop();
  ShowBusyNow();
  clock = new TTimeView(tui::Rect(size.x - kClockWidth, 0, size.x, 1));
  Insert(clock);
}

TBaseApp::~TBaseApp() { SetStylePalette({}); }

void TBaseApp::EndModal(tui::Command c) {
  endCommand = c;
  tui::Application::EndModal(c);
}

void TBaseApp::OutOfMemory() {
  tui::MessageBox("Not enough memory available to complete operation.", tui::mfError | tui::mfOKButton);
}

void TBaseApp::HandleEvent(tui::Event& e) {
  tui::Application::HandleEvent(e);
  if (e.what != tui::evCommand) return;
  switch (e.message.command) {
    case tui::cmTile:
      desktop_->Tile(desktop_->GetExtent());
      ClearEvent(e);
      return;
    case tui::cmCascade:
      desktop_->Cascade(desktop_->GetExtent());
      ClearEvent(e);
      return;
    case cmAbout:
      ClearEvent(e);
      if (showAbout) showAbout();
      return;
    case cmDosShell:
      // Allowed, the shell feature runs it. The site file is read after the
      // application is built, so the site's setting is asked here too.
      if (shellAllowed && ShellAllowed()) return;
      ClearEvent(e);
      ReleaseRedraw();
      tui::MessageBox("Shell to DOS is disallowed.", tui::mfConfirmation | tui::mfOKButton);
      return;
    default:
      return;
  }
}

void TBaseApp::ReleaseRedraw() {
  ReleaseDesktop();
  // The freeze count can be reset behind the lock's back (start-up clears
  // it); with no freeze counted the desktop must not stay locked.
  while (FreezeCount() == 0 && desktop_ != nullptr && desktop_->Locked()) desktop_->Unlock();
}

void TBaseApp::Idle() {
  tui::Application::Idle();
  ReleaseRedraw();
  mero::HideBusy();
  ArmBusy(kBusyDelaySeconds);
  if (clock != nullptr) clock->Update();
}

// ---- TLessonApp ----

TLessonApp::TLessonApp(tui::Terminal& terminal) : TBaseApp(terminal) {
  g_lessonApp = this;
  SetMenuBar(NewLessonMenuBar(MenuBarRect()));
  SetStatusLine(NewLessonStatusLine(StatusLineRect()));
  if (clock != nullptr) clock->MakeFirst();
  tui::DisableCommands({tui::cmCut, tui::cmCopy, tui::cmPaste, tui::cmUndo, tui::cmClear});
  for (tui::Command c : FeatureCommands()) tui::DisableCommand(c);
  for (tui::Command c = 80; c <= 84; ++c) tui::DisableCommand(c);
  PlacementOptions() = TPlacementOptions{};
  InitialWindowSize() = desktop_->size;
  count_ = 0;
  picker_ = nullptr;
  shellAllowed = ShellAllowed();
  history_ = std::make_unique<TTextBuffer>();
  historyBuffer = history_.get();
  desktop_->Insert(NewHistoryWindow(desktop_->GetExtent(), historyBuffer));
}

TLessonApp::~TLessonApp() {
  // Question windows belong to the desktop, which frees them with the
  // application; the history window lets go of the buffer first.
  DeleteChildren();
  count_ = 0;
  if (g_lessonApp == this) g_lessonApp = nullptr;
}

TLessonApp* TLessonApp::Instance() { return g_lessonApp; }

bool TLessonApp::InsideExit() const { return HasBridge() && Bridge().InsideExit(); }

tui::Command TLessonApp::Run() {
  ReleaseRedraw();
  // A wait nested in another (an option key's sub-lesson) leaves the outer
  // wait on the modal stack when it ends.
  std::vector<tui::View*>& modal = tui::ModalStack();
  const auto outer = std::find(modal.begin(), modal.end(), this);
  const std::ptrdiff_t at = outer == modal.end() ? -1 : outer - modal.begin();
  const tui::Command c = tui::Application::Run();
  if (at >= 0 && std::find(modal.begin(), modal.end(), this) == modal.end())
    modal.insert(modal.begin() + std::min<std::ptrdiff_t>(at, static_cast<std::ptrdiff_t>(modal.size())), this);
  FreezeDesktop();
  return c;
}

tui::Command TLessonApp::Execute() {
  while (true) {
    tui::Event e;
    endCommand = 0;
    do {
      if (e.what != tui::evNothing) {
        const tui::Command c = e.message.command;
        if (e.what == tui::evCommand && (c >= cmResponse || c == cmContinue || c == kPickDoneCommand ||
                                          c == kPickCancelCommand))
          return c;
        EventError(e);
        e.Clear();
      }
      GetEvent(e);
      HandleEvent(e);
    } while (endCommand == 0);
    const tui::Command result = endCommand;
    endCommand = 0;
    if (InsideExit()) {
      // A modal end while the exit procedure runs acts as Enter.
      PutEvent(tui::Event::Key(tui::kbEnter));
      continue;
    }
    if (HasBridge() && RunExitProcedure()) Run();
    return result;
  }
}

void TLessonApp::ChangeBounds(const tui::Rect& bounds) {
  const tui::Point before = size;
  const tui::Rect oldDesktop = desktop_ != nullptr ? desktop_->GetExtent() : tui::Rect();
  TBaseApp::ChangeBounds(bounds);
  if (desktop_ == nullptr || before == size) return;
  // New windows start from the new size, and the stack's windows are placed again by the same
  // rules, so a smaller screen keeps them on it and a larger one gives the space back. A saved
  // rectangle that was the whole desktop stays the whole desktop.
  InitialWindowSize() = desktop_->size;
  for (TStackEntry& entry : stack_)
    if (entry.bounds == oldDesktop) entry.bounds = desktop_->GetExtent();
  for (int i = 1; i <= count_; ++i) PlaceWindow(i);
  if (auto* picker = dynamic_cast<TPickerDialog*>(picker_)) picker->FitTo(desktop_->size);
  if (optionBar_ != nullptr) optionBar_->Locate(OptionKeyBarRect(size));
}

std::uint16_t TLessonApp::GetHelpCtx() const {
  if (helpCtx >= kGoBackHelpContext) return helpCtx;
  return tui::Application::GetHelpCtx();
}

void TLessonApp::Idle() {
  // The frontmost view that is shown (hidden windows such as the history wait behind).
  tui::View* front = desktop_->FirstThat([](tui::View* v) { return v->GetState(tui::sfVisible); });
  if (front != nullptr && front != desktop_->GetBackground()) {
    helpCtx = 0;
    if (!InsideExit()) {
      const auto* window = dynamic_cast<const TQuestionWindow*>(front);
      const bool plainTextWindow = dynamic_cast<const TTextWindow*>(front) != nullptr && window == nullptr;
      if (picker_ != nullptr && front != picker_) {
        helpCtx = kGoBackHelpContext;
      } else if (plainTextWindow ||
                 (window != nullptr && (window->kind == kHistoryWindow || window->kind == kHypertextPage ||
                                        window->kind == kHelpPage))) {
        helpCtx = kGoBackHelpContext;
      }
    }
  }
  for (const auto& update : hooks.idle) update();
  TBaseApp::Idle();
}

void TLessonApp::HandleEvent(tui::Event& e) {
  TBaseApp::HandleEvent(e);
  if (e.what != tui::evCommand) return;
  for (const auto& handler : hooks.features) {
    if (!handler(e)) continue;
    ClearEvent(e);
    return;
  }
  const tui::Command c = e.message.command;
  switch (c) {
    case tui::cmHelp:
      ClearEvent(e);
      if (hooks.showHelp) hooks.showHelp();
      else mero::InfoBox("Help file ZADEVIZ.EDI not found");
      return;
    case cmWindowMoved:
      for (int i = 1; i <= count_; ++i) {
        TStackEntry& entry = Entry(i);
        if (entry.window != nullptr && entry.window == e.message.infoPtr) entry.bounds = entry.window->GetBounds();
      }
      ClearEvent(e);
      return;
    case cmHypertext: {
      const auto* label = static_cast<const std::string*>(e.message.infoPtr);
      const std::string target = label != nullptr ? *label : std::string();
      ClearEvent(e);
      if (target.empty()) {
        mero::InfoBox("No hypertext.  Use the tab key to get back to the question.");
      } else if (hooks.openLabelWindow) {
        hooks.openLabelWindow(target, kHypertextPage);
      }
      return;
    }
    case cmHistory:
      ClearEvent(e);
      if (hooks.showHistory) hooks.showHistory();
      return;
    case cmGoBack:
      ClearEvent(e);
      GoBack();
      return;
    case 151:
      ClearEvent(e);
      return;
    default:
      break;
  }
  if (c == cmContinue || (c >= cmResponse && c < cmExtraButton)) {
    if (count_ == 0) FatalError("Missing Window");
    TQuestionWindow* top = TopWindow();
    if (top->kind != kHypertextPage && top->kind != kHelpPage) {
      RecordAnswerLine(AnswerLineOf(*top, c));
      if (hooks.recordQuestion) hooks.recordQuestion(*top);
      if (c != cmContinue && historyBuffer != nullptr) AppendAnswerLine(*historyBuffer, AnswerText());
    }
    return;  // never cleared: the wait ends
  }
  if (c >= cmExtraButton && c < cmOptionKey && count_ > 0) {
    RecordAnswerLine(AnswerLineOf(*TopWindow(), c));
    return;  // Hint, Give Up: the wait ends
  }
  if (c >= cmOptionKey && c <= cmLastOptionKey) {
    ClearEvent(e);
    RunOptionKey(c - cmOptionKey);
  }
}

void TLessonApp::SetPicker(tui::View* pickerDialog) {
  picker_ = pickerDialog;
  if (TQuestionWindow* top = TopWindowOrNone()) {
    top->isTop = picker_ == nullptr;
    RefreshChoices();
  }
}

bool TLessonApp::DriveAllowed(const std::string& fileName) {
  const std::string& drives = CopyDrives();
  if (drives.empty()) return true;
  const char letter = fileName.empty() ? ' ' : static_cast<char>(tui::UpCase(static_cast<unsigned char>(fileName[0])));
  if (drives.find(letter) != std::string::npos) return true;
  ReleaseRedraw();
  tui::MessageBox(std::string("Access denied by system administrator for drive ") + letter,
                  tui::mfWarning | tui::mfOKButton);
  return false;
}

void TLessonApp::AddOptionKey(const std::string& title, const std::string& action, OptionKeyProc proc,
                              std::uint8_t kind) {
  optionKeys_.Add(title, action, std::move(proc), kind);
  RebuildOptionKeyBar();
}

void TLessonApp::RebuildOptionKeyBar() {
  if (optionBar_ != nullptr) {
    Remove(optionBar_);
    delete optionBar_;
    optionBar_ = nullptr;
  }
  tui::StatusDef def = optionKeys_.BarDefinition();
  if (def.items.empty()) return;
  optionBar_ = new TOptionKeyBar(OptionKeyBarRect(size), std::move(def));
  Insert(optionBar_);
  optionBar_->Update();
}

void TLessonApp::RunOptionKey(int index) {
  TOptionKey* key = optionKeys_.At(index);
  if (key == nullptr || !key->enabled) return;
  const std::string action = key->action;
  const std::string title = key->title;
  RecordAnswerLine("!" + std::string(1, HotKeyOf(title)));
  if (!key->proc) {
    if (hooks.openLabelWindow) hooks.openLabelWindow(action, kHelpPage);
    return;
  }
  const OptionKeyProc proc = key->proc;
  key->enabled = false;
  RebuildOptionKeyBar();
  proc(action);
  // The procedure may have changed the collection: find the key again by its title.
  if (TOptionKey* again = optionKeys_.FindTitle(title)) again->enabled = true;
  RebuildOptionKeyBar();
  ReleaseDesktop();
  FreezeDesktop();
}

}  // namespace mero
