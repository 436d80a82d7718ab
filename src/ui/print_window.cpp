// Printing the page of the active text window.
#include "ui/print_window.h"

#include "engine/record_hooks.h"
#include "services/fatal.h"
#include "tui/application.h"
#include "tui/desktop.h"
#include "ui/question_window.h"
#include "ui/text_view.h"

namespace mero {

namespace {

// Prints the page of the desktop's current text window under a heading made of student names,
// exercise name and window title. Separately it holds one flag for the whole program, which text
// windows ask on activation before they enable cmPrint.
bool g_windowPrinting = false;

}  // namespace

std::string PrintHeading(const std::string& studentNames, const std::string& exerciseName,
                         const std::string& windowTitle) {
  std::string heading = studentNames;
  // Names "A B", exercise "X" and title "T" give A B X-"T"; without names it is X-"T".
  if (!heading.empty()) heading += ' ';
  heading += exerciseName + "-\"" + windowTitle + "\"";
  // A heading over 255 characters loses its end, the closing quote included.
  return heading.substr(0, 255);
}

TTextWindow* ActiveTextWindow(tui::Application& app) {
  tui::Desktop* desktop = app.GetDesktop();
  if (desktop == nullptr) return nullptr;
  // The cast gives null both when no window is current and when the current one is not a text
  // window.
  return dynamic_cast<TTextWindow*>(desktop->Current());
}

TPrintResult PrintWindow(TTextWindow& window) {
  if (window.text == nullptr || window.text->Text() == nullptr) return TPrintResult::Cancelled;
  const TRecordKeeper* keeper = RecordKeeper();
  const std::string names = keeper != nullptr ? keeper->StudentNames() : std::string();
  return PrintText(*window.text->Text(), PrintHeading(names, ExerciseName(), window.Title()));
}

void SetWindowPrintingInstalled(bool installed) { g_windowPrinting = installed; }
bool WindowPrintingInstalled() { return g_windowPrinting; }

}  // namespace mero
