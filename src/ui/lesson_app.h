// TBaseApp and TLessonApp: the desktop application with its menu bar, status
// line, option key bar and clock, the engine's wait (Execute), the command
// dispatch, the idle work and the window stack of question windows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>
#include <memory>
#include <string>

#include "engine/bridge.h"
#include "tui/application.h"
#include "ui/option_keys.h"
#include "ui/window_stack.h"

namespace mero {

class TTimeView;
class TQuestionWindow;
class TTextBuffer;

class TBaseApp : public tui::Application {
 public:
  explicit TBaseApp(tui::Terminal& terminal);
  ~TBaseApp() override;

  void EndModal(tui::Command c) override;
  void HandleEvent(tui::Event& e) override;
  void Idle() override;
  // The error box "Not enough memory available to complete operation."
  virtual void OutOfMemory();
  // ReleaseDesktop, and the desktop unlocked whenever no freeze is counted.
  void ReleaseRedraw();

  bool shellAllowed = true;
  std::uint16_t endCommand = 0;
  TTimeView* clock = nullptr;
  // The About box (set by the desktop front end; none shows nothing).
  std::function<void()> showAbout;
};

// The pieces of the desktop other windows provide, reached through hooks so
// that the application does not depend on them.
struct TDesktopHooks {
  // RecordQuestion of the history (cmContinue, cmResponse).
  std::function<void(TQuestionWindow&)> recordQuestion;
  // ShowHistory (cmHistory).
  std::function<void()> showHistory;
  // OpenLabelWindow (help, hypertext, option keys without procedure).
  std::function<void(const std::string& label, std::uint8_t kind)> openLabelWindow;
  // F1: the help page, or the message that there is no help file.
  std::function<void()> showHelp;
  // Command handlers of the features installed by InstallDesktopFeatures
  // (desktop_features.h), asked in order; true when the command was served.
  std::vector<std::function<bool(tui::Event&)>> features;
  // Run at idle time, before the command set's changes are announced: a
  // feature enables its commands exactly while they have something to do.
  std::vector<std::function<void()>> idle;
};

class TLessonApp : public TBaseApp {
 public:
  explicit TLessonApp(tui::Terminal& terminal);
  ~TLessonApp() override;
  static TLessonApp* Instance();

  // The engine's wait: release the freeze, run the loop, freeze again.
  tui::Command Run() override;
  tui::Command Execute() override;
  void HandleEvent(tui::Event& e) override;
  void EventError(tui::Event&) override {}
  void Idle() override;
  std::uint16_t GetHelpCtx() const override;
  // A new screen size: new windows start from the new desktop size.
  void ChangeBounds(const tui::Rect& bounds) override;

  // The exit procedure is the bridge's; the flag says whether it runs.
  bool InsideExit() const;

  void SetPicker(tui::View* pickerDialog);
  tui::View* Picker() const { return picker_; }
  // False (after a warning box) when the file's drive is not in the copy-drive list.
  bool DriveAllowed(const std::string& fileName);

  // Option keys.
  void AddOptionKey(const std::string& title, const std::string& action, OptionKeyProc proc,
                    std::uint8_t kind = 1);
  void RebuildOptionKeyBar();
  void RunOptionKey(int index);
  TOptionKeys& OptionKeys() { return optionKeys_; }
  tui::StatusLine* OptionKeyBar() const { return optionBar_; }

  // The window stack (window_stack.cpp).
  TQuestionWindow* FrontQuestionWindow() const;
  TQuestionWindow* TopWindowOrNone() const;
  TQuestionWindow* TopWindow() const;
  void OpenPage();
  void ClosePage();
  void CloseAllPages();
  void SetPageKind(std::uint8_t kind);
  void RunPage();
  void ShowCurrentWindow();
  void PlaceWindow(int i);
  void ReplaceAllWindows();
  void GoBack();
  void RefreshChoices();
  int Count() const { return count_; }
  TStackEntry& Entry(int i) { return stack_[static_cast<std::size_t>(i - 1)]; }  // 1-based

  // The pending page comes from the engine's bridge.
  std::function<std::unique_ptr<TTextPage>()> takePendingPage;
  std::function<std::string()> pendingTitle;
  // The history buffer: owned by the application, shown by the history window.
  TTextBuffer* historyBuffer = nullptr;
  TDesktopHooks hooks;

 private:
  void CreateWindow();
  std::unique_ptr<TTextBuffer> history_;
  tui::View* picker_ = nullptr;
  TOptionKeys optionKeys_;
  tui::StatusLine* optionBar_ = nullptr;
  int count_ = 0;
  std::array<TStackEntry, kMaxStackWindows> stack_{};
};

}  // namespace mero
