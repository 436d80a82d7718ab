// The desktop front end: the bridge's page, response and picker operations on
// the lesson application, and the message, input, error and busy boxes.
#include "ui/desktop_front_end.h"

#include <vector>

#include "engine/answer_record.h"
#include "services/desktop_freeze.h"
#include "exercise/label_store.h"
#include "exercise/page_composer.h"
#include "exercise/text_page.h"
#include "tui/desktop.h"
#include "tui/message_box.h"
#include "ui/about_box.h"
#include "ui/busy_view.h"
#include "ui/error_box.h"
#include "ui/file_dialogs.h"
#include "ui/help.h"
#include "ui/history_window.h"
#include "ui/input_box.h"
#include "ui/label_window.h"
#include "ui/lesson_app.h"
#include "ui/list_picker.h"
#include "ui/question_window.h"

namespace mero {

namespace {

// The busy indicator of the one front end (its view lives on the application).
std::unique_ptr<TBusyDisplay>& BusyDisplay() {
  // Null until a TDesktopFrontEnd is constructed and again once it is destroyed, which is why
  // ShowBusy and HideBusy test it.
  static std::unique_ptr<TBusyDisplay> display;
  return display;
}

}  // namespace

// Turns CR LF pairs and single LFs into the single CR the boxes are given; a lone CR stays.
// "a\r\nb\nc" becomes "a\rb\rc".
std::string BoxLines(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bound check lets a CR at the very end fall through to the plain copy below.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += '\r';
      ++i;
    } else if (text[i] == '\n') {
      out += '\r';
    } else {
      out += text[i];
    }
  }
  return out;
}

// Hooks this object into the application. The callbacks capture this, so they must not outlive the
// front end; the destructor clears them.
TDesktopFrontEnd::TDesktopFrontEnd(TLessonApp& app) : app_(app) {
  BusyDisplay() = std::make_unique<TBusyDisplay>(app);
  app_.takePendingPage = [this] { return TakePendingPage(); };
  app_.pendingTitle = [this] { return PendingPage() != nullptr ? PageTitle(*PendingPage()) : std::string(); };
  app_.showAbout = [this] { AboutBox(app_); };
  app_.hooks.openLabelWindow = [this](const std::string& label, std::uint8_t kind) { OpenLabelWindow(label, kind); };
  app_.hooks.showHelp = [this] {
    // The label is looked up at each help request, not once at construction, so the answer fits
    // the labels present at that moment.
    HelpCommand(LabelExists(kHelpLabel),
                [this](const std::string& label, std::uint8_t kind) { OpenLabelWindow(label, kind); });
  };
  app_.hooks.recordQuestion = [this](TQuestionWindow& top) {
    RecordQuestion(app_.historyBuffer, &top, app_.GetDesktop());
  };
  app_.hooks.showHistory = [this] { ShowHistory(app_.historyBuffer, app_.GetDesktop()); };
}

TDesktopFrontEnd::~TDesktopFrontEnd() {
  // Replaces the whole hook set, so the idle and feature handlers installed by others go too, not
  // just the ones set in the constructor.
  app_.hooks = TDesktopHooks{};
  app_.takePendingPage = nullptr;
  app_.pendingTitle = nullptr;
  app_.showAbout = nullptr;
  // Must happen while the application still exists: the display's destructor takes a shown view
  // off it.
  BusyDisplay().reset();
}

void TDesktopFrontEnd::OpenPage() { app_.OpenPage(); }
void TDesktopFrontEnd::ClosePage() { app_.ClosePage(); }

void TDesktopFrontEnd::CloseAllPages() {
  // ClosePicker also clears the application's picker, so no pointer to the dialog is left behind
  // when the pages go.
  if (openPicker_ != nullptr) ClosePicker(*openPicker_);
  app_.CloseAllPages();
}

void TDesktopFrontEnd::SetPageKind(std::uint8_t kind) { app_.SetPageKind(kind); }
void TDesktopFrontEnd::RunPage() { app_.RunPage(); }

// The three Ask methods share one order: the prompt, then the controls on the top window, then the
// page kind. They only build the question and return no answer.
void TDesktopFrontEnd::AskFreeText(const std::string& prompt, const std::string& caption, int width,
                                   const std::string& buttons, int defaultIndex,
                                   const std::string& extraButtons) {
  AddText(prompt);
  app_.TopWindow()->AddTextEntry(caption, width, buttons, defaultIndex, extraButtons);
  SetPageKind(kQuestionPage);
}

void TDesktopFrontEnd::AskChoice(const std::string& prompt, const std::string& choices, int defaultIndex,
                                 const std::string& extraButtons) {
  AddText(prompt);
  app_.TopWindow()->AddChoiceButtons(choices, defaultIndex, extraButtons);
  SetPageKind(kQuestionPage);
}

void TDesktopFrontEnd::AskChooseAll(const std::string& prompt, const std::string& caption,
                                    const std::string& items, const std::string& buttons, int defaultIndex,
                                    const std::string& extraButtons) {
  AddText(prompt);
  app_.TopWindow()->AddCheckList(caption, items, buttons, defaultIndex, extraButtons);
  SetPageKind(kQuestionPage);
}

void TDesktopFrontEnd::SetQuestionButtons(const std::string& captions) {
  app_.TopWindow()->AddExtraButtons(captions);
}

void TDesktopFrontEnd::DisplayPicker(TListPicker& picker) {
  // One picker can be open at a time, so an earlier one is closed first. pickerDialog_,
  // openPicker_ and the application's picker are set together here and cleared together in
  // ClosePicker.
  if (pickerDialog_ != nullptr && openPicker_ != nullptr) ClosePicker(*openPicker_);
  app_.ReleaseRedraw();
  TPickerDialog* dialog = mero::ShowPicker(picker, *app_.GetDesktop());
  pickerDialog_ = dialog;
  openPicker_ = &picker;
  app_.SetPicker(dialog);
}

// Gives 0 and an empty choice when this picker is not the open one, and records no answer line
// then.
int TDesktopFrontEnd::PickerResult(TListPicker& picker, std::string& chosen) {
  chosen.clear();
  auto* dialog = dynamic_cast<TPickerDialog*>(pickerDialog_);
  if (dialog == nullptr || openPicker_ != &picker) return 0;
  // The picker is handed the application's Run as a callback and uses it to wait for the student.
  const int n = mero::PickerResult(*dialog, [this] { return app_.Run(); }, chosen);
  // Choice 3 is recorded as "3"; a result of 0 or less is recorded as an empty line.
  RecordAnswerLine(n > 0 ? std::to_string(n) : std::string());
  return n;
}

void TDesktopFrontEnd::ClosePicker(TListPicker& picker) {
  // A close for a picker that is no longer the open one must not take down its successor's dialog.
  // The parameter refers to the picker itself, so it stays usable after openPicker_ is cleared.
  if (openPicker_ != &picker) return;
  if (auto* dialog = dynamic_cast<TPickerDialog*>(pickerDialog_)) DonePicker(dialog);
  pickerDialog_ = nullptr;
  openPicker_ = nullptr;
  app_.SetPicker(nullptr);
}

void TDesktopFrontEnd::AddOptionKey(const std::string& title, const std::string& action, OptionKeyProc proc) {
  app_.AddOptionKey(title, action, std::move(proc), 1);
}

void TDesktopFrontEnd::OpenLabelWindow(const std::string& label, std::uint8_t kind) {
  mero::OpenLabelWindow(app_, label, kind);
}

void TDesktopFrontEnd::StopFrontEnd() {
  // The run is over and the desktop goes with it: every window with unsaved
  // text (the notes) offers it for saving once; Cancel, like No, lets it go.
  app_.ReleaseRedraw();
  // The child list is copied, so the loop keeps its place even if a window's save dialog changes
  // the desktop's children.
  const std::vector<tui::View*> windows = app_.GetDesktop()->Children();
  for (tui::View* v : windows) v->Valid(tui::cmQuit);
}

std::string TDesktopFrontEnd::AskExerciseFile(const std::string& title) {
  app_.ReleaseRedraw();
  const std::string name = AskExerciseFileName(app_, title);
  FreezeDesktop();
  RecordAnswerLine(name);
  return name;
}

void TDesktopFrontEnd::InfoBox(const std::string& message) {
  app_.ReleaseRedraw();
  tui::MessageBox(BoxLines(message), tui::mfInformation | tui::mfOKButton);
}

bool TDesktopFrontEnd::ConfirmBox(const std::string& message) {
  app_.ReleaseRedraw();
  // Any result other than OK, however the box was closed, is returned as false and recorded as
  // "Cancel".
  const bool ok = tui::MessageBox(BoxLines(message), tui::mfWarning | tui::mfOKCancel) == tui::cmOK;
  RecordAnswerLine(ok ? "OK" : "Cancel");
  return ok;
}

int TDesktopFrontEnd::InputBox(const std::string& prompt, std::string& text) {
  app_.ReleaseRedraw();
  const tui::Command c = mero::InputBox(app_, prompt, text);
  // The mero:: prefix is needed because the member of the same name hides the free function. The
  // typed text is not passed to the recorder, which is called on Cancel as well.
  RecordMaskedAnswer();
  // Only Cancel maps to cmCancel; every other closing command counts as OK, the reverse of the
  // test in ConfirmBox.
  return c == tui::cmCancel ? cmCancel : cmOK;
}

void TDesktopFrontEnd::ErrorBox(const std::string& text) {
  app_.ReleaseRedraw();
  mero::ErrorBox(app_, text);
}

void TDesktopFrontEnd::ShowBusy(const std::string& message) {
  if (BusyDisplay()) BusyDisplay()->Show(message);
}

void TDesktopFrontEnd::HideBusy() {
  if (BusyDisplay()) BusyDisplay()->Hide();
}

// Takes a lock only when none is held, so repeated calls do not pile up.
void TDesktopFrontEnd::LockRedraw() {
  tui::Desktop* desktop = app_.GetDesktop();
  if (desktop != nullptr && !desktop->Locked()) desktop->Lock();
}

// Releases until no lock is left, so one call ends the locked state however many locks were taken,
// including any taken outside LockRedraw.
void TDesktopFrontEnd::UnlockRedraw() {
  tui::Desktop* desktop = app_.GetDesktop();
  while (desktop != nullptr && desktop->Locked()) desktop->Unlock();
}

}  // namespace mero
