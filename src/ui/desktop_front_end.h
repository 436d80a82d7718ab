// TDesktopFrontEnd: the engine's bridge and the dialog boxes on the lesson
// desktop, over one TLessonApp.
#pragma once

#include <string>

#include "engine/bridge.h"
#include "services/dialogs.h"

namespace tui {
// Only a pointer to the view is kept here, so this declaration is enough; a source file that calls
// its methods needs the full header.
class View;
}

namespace mero {

class TLessonApp;

// One object plays both roles, so engine code holding the bridge and code holding the dialogs
// reach the same application and the same picker fields.
class TDesktopFrontEnd : public TBridge, public TDialogs {
 public:
  explicit TDesktopFrontEnd(TLessonApp& app);
  ~TDesktopFrontEnd() override;

  // TBridge
  void OpenPage() override;
  void ClosePage() override;
  void CloseAllPages() override;
  void SetPageKind(std::uint8_t kind) override;
  void RunPage() override;
  void AskFreeText(const std::string& prompt, const std::string& caption, int width,
                   const std::string& buttons, int defaultIndex,
                   const std::string& extraButtons) override;
  void AskChoice(const std::string& prompt, const std::string& choices, int defaultIndex,
                 const std::string& extraButtons) override;
  void AskChooseAll(const std::string& prompt, const std::string& caption,
                    const std::string& items, const std::string& buttons, int defaultIndex,
                    const std::string& extraButtons) override;
  void SetQuestionButtons(const std::string& captions) override;
  int PickerResult(TListPicker& picker, std::string& chosen) override;
  void ClosePicker(TListPicker& picker) override;
  void AddOptionKey(const std::string& title, const std::string& action,
                    OptionKeyProc proc) override;
  void OpenLabelWindow(const std::string& label, std::uint8_t kind) override;
  // Setting a procedure only stores it and replaces the previous one; nothing is run here, and the
  // initial null means that none is set.
  void SetExitProcedure(ExitProcedure procedure) override { exitProcedure_ = procedure; }
  ExitProcedure CurrentExitProcedure() const override { return exitProcedure_; }
  // TLessonApp reads this flag through the bridge. While it is true, a modal end in Execute is
  // turned into an Enter key instead of ending the wait, and Idle stops choosing the Go Back help
  // context.
  bool InsideExit() const override { return insideExit_; }
  void SetInsideExit(bool inside) override { insideExit_ = inside; }
  std::string AskExerciseFile(const std::string& title) override;
  // Unsaved notes are offered for saving before the desktop goes.
  void StopFrontEnd() override;
  // The result is this object seen through its second base, not a separate one, so it lives
  // exactly as long as the front end and must not be deleted on its own.
  TDialogs* FrontEndDialogs() override { return this; }

  // TDialogs
  void InfoBox(const std::string& message) override;
  bool ConfirmBox(const std::string& message) override;
  int InputBox(const std::string& prompt, std::string& text) override;
  void ErrorBox(const std::string& text) override;
  void ShowBusy(const std::string& message) override;
  void HideBusy() override;
  void LockRedraw() override;
  void UnlockRedraw() override;

  TLessonApp& App() { return app_; }

 protected:
  void DisplayPicker(TListPicker& picker) override;

 private:
  // Held by reference and not owned: the application must outlive this object.
  TLessonApp& app_;
  ExitProcedure exitProcedure_ = nullptr;
  bool insideExit_ = false;
  tui::View* pickerDialog_ = nullptr;
  TListPicker* openPicker_ = nullptr;
};

// Message text for a box: CR LF becomes the box's line break.
std::string BoxLines(const std::string& text);

}  // namespace mero
