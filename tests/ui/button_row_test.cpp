// The response row of a question window: no button overlaps another or its shadow at any width
// (the builder's layout kept where it fits), and Left and Right move the focus along the row,
// skipping buttons that cannot be chosen.
#include "ui/button_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_screen.h"
#include "tui/button.h"
#include "ui/menus.h"
#include "ui/response_area.h"

namespace mero {
namespace {

using testing::AppScreen;

std::string Places(const std::vector<TRowPlace>& places) {
  std::string out;
  for (const TRowPlace& p : places) out += std::to_string(p.x) + "+" + std::to_string(p.width) + " ";
  return out;
}

TEST(ButtonRowLayout, TheFirstLayoutThatKeepsTheButtonsApartWins) {
  // ~E~nter when done (21 wide, caption 15); ~H~int (10, 4) and ~G~ive Up (13, 7) as extras.
  const std::vector<TRowButton> enter{{21, 15}};
  const std::vector<TRowButton> extras{{10, 4}, {13, 7}};
  const struct {
    const char* name;
    int start, end;
    std::vector<TRowButton> left, right;
    bool tight;
    std::string places;
  } cases[] = {
      {"the builder's layout fits", 1, 99, {{9, 3}, {8, 2}}, extras, false, "1+9 12+8 72+10 84+13 "},
      {"the builder's tight layout fits", 35, 99, enter, extras, true, "35+19 72+10 84+13 "},
      // The second try of a free response at 80 columns: the builder's layout would put Hint
      // over the shadow of Enter when done.
      {"both groups tight", 35, 79, enter, extras, true, "35+19 60+8 68+11 "},
      {"only the captions", 35, 70, enter, extras, true, "35+17 55+6 61+9 "},
      {"an equal share", 35, 60, enter, extras, true, "35+8 43+8 51+8 "},
      {"extras alone", 1, 79, {}, extras, false, "52+10 64+13 "},
  };
  for (const auto& c : cases) EXPECT_EQ(Places(LayOutButtonRow(c.start, c.end, c.left, c.right, c.tight)), c.places) << c.name;
}

TEST(ButtonRowLayout, NoWidthMakesButtonsOverlap) {
  const std::vector<std::vector<TRowButton>> lefts = {
      {{21, 15}}, {{9, 3}, {8, 2}, {11, 5}}, {{7, 1}, {7, 1}, {7, 1}, {7, 1}, {7, 1}, {7, 1}, {7, 1}, {7, 1}, {7, 1}}, {}};
  const std::vector<std::vector<TRowButton>> rights = {{}, {{10, 4}, {13, 7}}, {{13, 7}}};
  // From the narrowest a window gets (its size limit) to the widest screen.
  for (int end = 20; end <= 132; ++end) {
    for (const auto& left : lefts) {
      for (const auto& right : rights) {
        const std::vector<TRowPlace> p = LayOutButtonRow(3, end, left, right, false);
        ASSERT_EQ(p.size(), left.size() + right.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
          EXPECT_GE(p[i].x, 3) << end;
          EXPECT_LE(p[i].x + p[i].width, end) << end;
          if (i > 0) {
            EXPECT_LE(p[i - 1].x + p[i - 1].width, p[i].x) << "width " << end << ", button " << i;
          }
        }
      }
    }
  }
}

// The buttons of the response row (the window's own buttons, none hidden), left to right.
std::vector<tui::Button*> Buttons(TQuestionWindow& w) {
  std::vector<tui::Button*> out;
  w.ForEach([&](tui::View* v) {
    if (auto* b = dynamic_cast<tui::Button*>(v); b != nullptr && b->GetState(tui::sfVisible)) out.push_back(b);
  });
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->origin.x < b->origin.x; });
  return out;
}

TEST(ButtonRowWindow, TheSecondTryOfAFreeResponseKeepsItsButtonsApartAtAnyWidth) {
  for (int width : {132, 80, 72, 64, 50}) {
    AppScreen s(132, 43);
    TQuestionWindow& w = s.Open("Falling down", "What single word do scientists use?");
    w.AddTextEntry("Short response please", 30, "Enter when done", 1, "Hint|Give Up");
    s.app->SetPageKind(kQuestionPage);
    s.app->ShowCurrentWindow();
    w.Locate(tui::Rect(0, 0, width, 20));
    const std::vector<tui::Button*> b = Buttons(w);
    ASSERT_EQ(b.size(), 3u) << width;
    for (std::size_t i = 0; i < b.size(); ++i) {
      EXPECT_LE(b[i]->GetBounds().b.x, w.size.x - 1) << width;
      if (i > 0) {
        EXPECT_LE(b[i - 1]->GetBounds().b.x, b[i]->GetBounds().a.x) << width << ": " << b[i]->title;
      }
    }
    EXPECT_GE(b[0]->origin.x, w.input->GetBounds().b.x) << width;
  }
}

TEST(ButtonRowWindow, LeftAndRightMoveAlongTheButtonsSkippingTriedChoices) {
  AppScreen s;
  TQuestionWindow& w = s.Open("Three", "Pick one.");
  w.AddChoiceButtons("Red|Green|Blue", 1, "Hint");
  TriedChoices().set(2);  // Green was tried
  s.app->SetPageKind(kQuestionPage);
  s.app->ShowCurrentWindow();
  auto focused = [&] {
    auto* b = dynamic_cast<tui::Button*>(w.Current());
    return b != nullptr ? PlainTitle(b->title) : std::string("(none)");
  };
  EXPECT_EQ(focused(), "Red");
  const struct {
    const char* key;
    const char* to;
  } steps[] = {{"Right", "Blue"}, {"Right", "Hint"}, {"Right", "Red"}, {"Left", "Hint"}, {"Left", "Blue"}};
  for (const auto& step : steps) {
    s.Keys(step.key);
    EXPECT_EQ(focused(), step.to) << step.key;
  }
  // Enter answers with the button reached.
  EXPECT_EQ(s.Wait("Left Enter"), cmResponse);
  EXPECT_EQ(AnswerText(), "RED");
}

}  // namespace
}  // namespace mero
