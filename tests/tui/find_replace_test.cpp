// Find, Replace and Search again in the editor: the search itself (case-blind
// or not, whole words), the keys Ctrl-Q F, Ctrl-Q A and Ctrl-L with the real
// dialogs, replacing with and without asking, replace all with its count and
// one undo, and the dialogs on the screen.
#include <gtest/gtest.h>

#include "screen_fixture.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/editor_file.h"
#include "tui/find_dialogs.h"
#include "tui/message_box.h"

namespace tui {
namespace {

using testing::ExpectGolden;
using testing::Screen;

// Tests the editor's search at two levels: FindText alone over a table of texts, then the whole
// path from typed keys through the dialogs to the selection or the changed text. SearchScreen
// serves the second level by installing a dialog handler that opens the framework's dialogs and
// notes which messages came up. The handler and the search settings are reached through functions
// rather than through the window, so the fixture resets both at each end of its life. Keys and
// callbacks are queued in the terminal first, and the modal loop then works through them in order.
TEST(FindText, CaseBlindOrExactWholeWordsOrNot) {
  const struct {
    const char* text;
    std::size_t from;
    // An empty string matches nothing, not even at offset 0, and neither does one longer than the
    // text.
    const char* what;
    // For whole words, the characters on both sides of a match decide. In "cats cat_ cat." the
    // match at 0 is followed by a letter and the one at 5 by an underscore, which counts as part
    // of a word, so only the one at 10 stands.
    std::uint16_t options;
    // The offset counts from the start of the text, not from where the search began: "one two one"
    // searched from 1 gives 8. No match gives npos.
    std::size_t at;
  } cases[] = {
      {"one two one", 0, "one", 0, 0},
      {"one two one", 1, "one", 0, 8},
      {"one two one", 9, "one", 0, std::string::npos},
      {"One one", 0, "one", 0, 0},
      {"One one", 0, "one", efCaseSensitive, 4},
      {"ONE", 0, "one", efCaseSensitive, std::string::npos},
      {"concat cat", 0, "cat", 0, 3},
      {"concat cat", 0, "cat", efWholeWordsOnly, 7},
      {"cats cat_ cat.", 0, "cat", efWholeWordsOnly, 10},
      {"line\rcat", 0, "cat", efWholeWordsOnly, 5},
      {"abc", 0, "", 0, std::string::npos},
      {"ab", 0, "abc", 0, std::string::npos},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindText(c.text, c.from, c.what, c.options), c.at) << c.text << " / " << c.what;
}

// An editor over the desktop whose questions are the framework's own dialogs.
struct SearchScreen : Screen {
  SearchScreen() {
    EditorSearchSettings() = EditorSearch{};
    // The handler captures this fixture, so it must be taken out before the fixture dies.
    SetEditorDialog([this](int kind, std::string& info) -> Command {
      switch (kind) {
        case edFind: return ExecFindDialog(*app, EditorSearchSettings());
        case edReplace: return ExecReplaceDialog(*app, EditorSearchSettings());
        case edReplacePrompt: return ReplacePrompt(*app, EditorSearchSettings().cursor);
        // The message is noted before the box opens. The box is modal and takes a key of its own,
        // which is why scripts that end in a message carry one more Enter.
        case edSearchFailed: messages.push_back("not found"); return MessageBox("Search string not found.", mfOKButton);
        case edReplacedCount: messages.push_back(info + " replaced"); return MessageBox(info, mfOKButton);
        default: return cmCancel;
      }
    });
    window = new EditWindow(app->GetDesktop()->GetExtent(), "", wnNoNumber);
    app->GetDesktop()->Insert(window);
  }
  ~SearchScreen() {
    SetEditorDialog({});
    EditorSearchSettings() = EditorSearch{};
  }
  Editor& Ed() { return *window->editor; }
  std::string Selected() { return Ed().Text().substr(Ed().SelStart(), Ed().SelEnd() - Ed().SelStart()); }
  // The callback queued behind the last key ends the modal loop once the keys are used up. Without
  // it Run would have nothing to make it return.
  void Keys(std::string_view keys) {
    term.PushKeys(keys);
    term.Then([this] { app->EndModal(cmOK); });
    app->Run();
  }
  EditWindow* window = nullptr;
  std::vector<std::string> messages;
};

TEST(EditorSearchKeys, FindAndSearchAgainSelectWhatTheyFind) {
  const struct {
    const char* text;
    const char* keys;  // after Ctrl-PgUp (the cursor at the start)
    // Equal values mean a bare cursor with nothing selected. A failed repeat keeps the last
    // selection, so the third row still ends at 8 to 11.
    std::size_t selStart, selEnd;
    const char* messages;
  } cases[] = {
      {"one two one", "Ctrl-Q F \"one\" Enter", 0, 3, ""},
      {"one two one", "Ctrl-Q f \"one\" Enter Ctrl-L", 8, 11, ""},
      {"one two one", "Ctrl-Q Ctrl-F \"one\" Enter Ctrl-L Ctrl-L Enter", 8, 11, "not found"},
      {"One one", "Ctrl-Q F \"one\" Alt-C Enter", 4, 7, ""},
      {"concat cat cat", "Ctrl-Q F \"cat\" Alt-W Enter Ctrl-L", 11, 14, ""},
      {"nothing here", "Ctrl-Q F \"cat\" Enter Enter", 0, 0, "not found"},
      {"one two", "Ctrl-Q F \"two\" Esc", 0, 0, ""},  // cancelled: nothing searched
      {"one two", "Ctrl-L \"two\" Enter", 4, 7, ""},  // Search again with nothing to repeat asks
      {"one two", "Ctrl-Q X \"z\"", 1, 1, ""},         // Ctrl-Q and another key: nothing, then typing
  };
  // A new fixture for each row clears the settings, which the row pressing Ctrl-L with nothing to
  // repeat depends on.
  for (const auto& c : cases) {
    SearchScreen s;
    s.Ed().SetText(c.text);
    s.Keys(c.keys);
    EXPECT_EQ(s.Ed().SelStart(), c.selStart) << c.keys;
    EXPECT_EQ(s.Ed().SelEnd(), c.selEnd) << c.keys;
    std::string said;
    for (const std::string& m : s.messages) said += m;
    EXPECT_EQ(said, c.messages) << c.keys;
  }
}

TEST(EditorSearchKeys, ReplaceAsksOrNotReplaceAllCountsAndOneUndoTakesItBack) {
  const struct {
    const char* name;
    const char* text;
    // Tab goes from the search text to the replacement and Alt-R turns on replace all. The last
    // Enter closes the count or failure box.
    const char* keys;
    // Searching goes on behind the inserted text: "b" to "bbb" in "ab" gives "abbb" and a count of
    // 1, though the replacement itself contains "b".
    const char* result;
    const char* messages;
  } cases[] = {
      // Prompt on replace is on at first: Alt-P turns it off.
      {"one, without asking", "a b a", "Ctrl-Q A \"a\" Tab \"x\" Alt-P Enter", "x b a", ""},
      {"and again with Ctrl-L", "a b a", "Ctrl-Q A \"a\" Tab \"x\" Alt-P Enter Ctrl-L", "x b x", ""},
      {"all, without asking", "a b a b a", "Ctrl-Q A \"a\" Tab \"x\" Alt-P Alt-R Enter Enter", "x b x b x", "3 replaced"},
      {"all, asking: yes no yes", "a a a", "Ctrl-Q A \"a\" Tab \"b\" Alt-R Enter y n y Enter", "b a b", "2 replaced"},
      {"all, Cancel stops", "a a a", "Ctrl-Q A \"a\" Tab \"b\" Alt-R Enter y Esc Enter", "b a a", "1 replaced"},
      {"whole words, exact case", "Cat cat concat", "Ctrl-Q A \"cat\" Tab \"dog\" Alt-C Alt-W Alt-P Alt-R Enter Enter",
       "Cat dog concat", "1 replaced"},
      {"a longer text", "ab", "Ctrl-Q A \"b\" Tab \"bbb\" Alt-P Alt-R Enter Enter", "abbb", "1 replaced"},
      {"nothing found", "abc", "Ctrl-Q A \"z\" Tab \"y\" Alt-P Alt-R Enter Enter", "abc", "not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SearchScreen s;
    s.Ed().SetText(c.text);
    s.Keys(c.keys);
    EXPECT_EQ(s.Ed().Text(), c.result);
    std::string said;
    for (const std::string& m : s.messages) said += m;
    EXPECT_EQ(said, c.messages);
    if (std::string(c.messages).ends_with(" replaced")) {
      s.Ed().Undo();
      EXPECT_EQ(s.Ed().Text(), c.text) << "one undo takes every replacement back";
    }
  }
}

TEST(EditorSearchKeys, TheReplacePromptStaysClearOfTheTextFound) {
  SearchScreen s;
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line\r";
  text += "last";
  s.Ed().SetText(text);
  std::vector<int> promptRows;
  // A failed ASSERT leaves only this lambda, not the test, so the count of rows is checked again
  // before they are indexed.
  auto where = [&] {
    const auto* top = dynamic_cast<const Dialog*>(s.app->TopView());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Title(), "Confirm");
    // The dialog's origin is relative to the desktop, so the desktop's own row is added to get a
    // screen row.
    promptRows.push_back(top->origin.y + s.app->GetDesktop()->origin.y);
    // The cursor location is a row of the text. Taking off the scroll offset and adding the
    // editor's screen row makes it comparable: text row 30, scrolled by 12, in an editor at row 2
    // gives 20.
    promptRows.push_back(s.Ed().CursorLocation().y - s.Ed().delta.y + s.Ed().MakeGlobal({0, 0}).y);
  };
  s.term.PushKeys("Ctrl-Q A \"line\" Tab \"x\" Alt-R Enter");
  s.term.Then(where);  // the first line found, at the top: the box below
  s.term.PushKeys("Esc");
  s.term.PushKeys("Ctrl-PgDn Home Ctrl-Q A \"last\" Tab \"x\" Alt-R Enter");
  s.term.Then(where);  // "last": at the bottom of the window, the box above it
  s.Keys("Esc");
  ASSERT_EQ(promptRows.size(), 4u);
  EXPECT_GT(promptRows[0], promptRows[1]);
  // In whole numbers this asks that the box's top row plus 7 is at most the row of the text: a top
  // row of 10 passes with the text on 17 and fails with it on 16.
  EXPECT_LT(promptRows[2] + 7, promptRows[3] + 1);
}

TEST(FindDialogs, OnTheScreen) {
  const struct {
    const char* golden;
    bool replacing;
  } cases[] = {{"find_dialog", false}, {"replace_dialog", true}};
  for (const auto& c : cases) {
    Screen s;
    EditorSearch search;
    search.find = "water";
    search.replace = "ice";
    std::string screen;
    // The picture is taken from inside the modal loop, before the Esc queued next closes the
    // dialog.
    s.term.Then([&] { screen = s.Text(); });
    s.term.PushKeys("Esc");
    c.replacing ? ExecReplaceDialog(*s.app, search) : ExecFindDialog(*s.app, search);
    ExpectGolden(c.golden, screen);
  }
}

}  // namespace
}  // namespace tui
