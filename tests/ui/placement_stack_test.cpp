// Placement of live windows on the stack: a dragged window's rectangle is
// reused at its depth, Expose ignores saved rectangles, CloseAllPages leaves
// the first depth at the whole desktop, and FitHeight leaves page mode.
#include <gtest/gtest.h>

#include "app_screen.h"
#include "ui/text_view.h"

namespace mero {
namespace {

using testing::AppScreen;

void ShowText(AppScreen& s, const std::string& title, const std::string& text) {
  s.Open(title, text);
  s.app->SetPageKind(kTextPageKind);
  s.app->ShowCurrentWindow();
}

TEST(StackPlacement, DraggedRectangleIsReusedAtTheSameDepth) {
  AppScreen s;
  ShowText(s, "First", "One row.");
  ShowText(s, "Second", "Another row.");
  TQuestionWindow* second = s.app->TopWindow();
  EXPECT_EQ(second->GetBounds(), tui::Rect(1, 2, 80, 23));  // below the one row of the first
  const tui::Rect moved(10, 3, 60, 20);
  second->SetState(tui::sfDragging, true);
  second->Locate(moved);
  second->SetState(tui::sfDragging, false);
  EXPECT_EQ(s.app->Entry(2).bounds, moved);
  s.app->ClosePage();
  ShowText(s, "Third", "Yet another row.");
  EXPECT_EQ(s.app->TopWindow()->GetBounds(), moved);
  // Expose places every window below the text beneath, whatever was saved.
  PlacementOptions().expose = true;
  s.app->ReplaceAllWindows();
  EXPECT_EQ(s.app->TopWindow()->GetBounds(), tui::Rect(1, 2, 80, 23));
  PlacementOptions() = TPlacementOptions{};
}

TEST(StackPlacement, CloseAllPagesLeavesTheFirstDepthAtTheWholeDesktop) {
  AppScreen s;
  PlacementOptions().cascade = false;
  ShowText(s, "First", "One row.");
  EXPECT_EQ(s.app->TopWindow()->GetBounds(), tui::Rect(0, 0, 80, 8));  // fitted: at least 3 page rows + 5
  EXPECT_FALSE(s.app->TopWindow()->text->pageMode);
  ShowText(s, "Second", "Two");
  s.app->CloseAllPages();
  EXPECT_EQ(s.app->Count(), 0);
  EXPECT_EQ(s.app->Entry(1).bounds, tui::Rect(0, 0, 80, 23));
  ShowText(s, "Again", "One row.");
  EXPECT_EQ(s.app->TopWindow()->GetBounds(), tui::Rect(0, 0, 80, 23));
  PlacementOptions() = TPlacementOptions{};
}

}  // namespace
}  // namespace mero
