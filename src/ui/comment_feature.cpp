// The desktop's comment feature: F9 files a comment on the page of the top
// window of the stack; the item is offered while the stack holds a window.
#include "ui/desktop_features.h"

#include "exercise/text_page.h"
#include "tui/command_set.h"
#include "ui/comment_dialog.h"
#include "ui/lesson_app.h"
#include "ui/menus.h"
#include "ui/question_window.h"

namespace mero {

namespace {

// The page name of the top window's page ("" when it shows no page).
std::string TopPageName(TLessonApp& app) {
  TQuestionWindow* top = app.TopWindowOrNone();
  if (top == nullptr || top->text == nullptr) return {};
  const auto* page = dynamic_cast<const TTextPage*>(top->text->Text());
  return page != nullptr ? PageName(*page) : std::string();
}

}  // namespace

void InstallCommentFeature(TLessonApp& app) {
  tui::EnableCommand(cmComment);
  // Offered while a question window is open.
  app.hooks.idle.push_back([&app] { app.Count() > 0 ? tui::EnableCommand(cmComment) : tui::DisableCommand(cmComment); });
  app.hooks.features.push_back([&app](tui::Event& e) {
    if (e.message.command != cmComment) return false;
    if (app.Count() > 0) CommentDialog(app, TopPageName(app));
    return true;
  });
}

}  // namespace mero
