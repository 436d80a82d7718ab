// The seam to the front end (console now, desktop later): message, confirmation,
// input and error boxes, the busy indicator's view and the redraw lock. The front
// end registers itself; with none registered, boxes show nothing. Line breaks in
// message texts are CR LF ("\r\n"); a front end breaks lines there.
#pragma once

#include <string>

namespace mero {

inline constexpr int cmOK = 10;
inline constexpr int cmCancel = 11;

class TDialogs {
 public:
  virtual ~TDialogs() = default;
  // Message box titled "Information" with one OK button.
  virtual void InfoBox(const std::string& message) = 0;
  // Message box titled "Warning" with OK and Cancel; true for OK.
  virtual bool ConfirmBox(const std::string& message) = 0;
  // Prompt with a masked input line of at most 20 characters; returns cmOK or
  // cmCancel; text is stored only when not cancelled.
  virtual int InputBox(const std::string& prompt, std::string& text) = 0;
  // The fatal error box titled "Error" with one OK button (text from ErrorBoxText).
  virtual void ErrorBox(const std::string& text) = 0;
  // Busy indicator on the bottom row: show it with the message, remove it.
  virtual void ShowBusy(const std::string& message) = 0;
  virtual void HideBusy() = 0;
  // Desktop redrawing locked (changes drawn later, all at once) and unlocked.
  virtual void LockRedraw() = 0;
  virtual void UnlockRedraw() = 0;
};

// Registers the front end (nullptr: none). Not owned. When the desktop is frozen
// already, the new front end's redraw is locked at once.
void RegisterDialogs(TDialogs* dialogs);
TDialogs* RegisteredDialogs();

// The box helpers the program calls. InfoBox and InputBox freeze the desktop
// after they close. Without a front end: InfoBox shows nothing, ConfirmBox gives
// false (Cancel), InputBox gives cmCancel.
void InfoBox(const std::string& message);
bool ConfirmBox(const std::string& message);
int InputBox(const std::string& prompt, std::string& text);

}  // namespace mero
