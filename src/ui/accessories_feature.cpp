// The desktop's accessories: Window > Calculator and Calendar open their
// windows over the desktop, not modal; a second request brings the open one
// to the front.
#include "ui/desktop_features.h"

#include "tui/calculator.h"
#include "tui/calendar.h"
#include "tui/command_set.h"
#include "tui/desktop.h"
#include "ui/lesson_app.h"
#include "ui/menus.h"

namespace mero {

namespace {

constexpr std::uint16_t kCalculatorHelpContext = 4;
constexpr std::uint16_t kCalendarHelpContext = 5;

// The open accessory of type W, brought to the front, or a new one.
template <typename W>
void OpenAccessory(TLessonApp& app, std::uint16_t helpContext) {
  tui::Desktop* desktop = app.GetDesktop();
  if (tui::View* open = desktop->FirstThat([](tui::View* v) { return dynamic_cast<W*>(v) != nullptr; })) {
    open->Show();
    open->Select();
    return;
  }
  auto* window = new W();
  window->helpCtx = helpContext;
  app.InsertWindow(window);
}

}  // namespace

void InstallAccessoriesFeature(TLessonApp& app) {
  tui::EnableCommands({cmCalculator, cmCalendar});
  app.hooks.features.push_back([&app](tui::Event& e) {
    switch (e.message.command) {
      case cmCalculator: OpenAccessory<tui::Calculator>(app, kCalculatorHelpContext); return true;
      case cmCalendar: OpenAccessory<tui::Calendar>(app, kCalendarHelpContext); return true;
      default: return false;
    }
  });
}

}  // namespace mero
