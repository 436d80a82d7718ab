// The front matter's pure parts: the exercise title line and the texts of the
// title page built from the lines of ":title".
#include <gtest/gtest.h>

#include "engine/front_matter.h"

namespace mero {
namespace {

using Lines = std::vector<std::string>;

TEST(ExerciseTitleLine, NamesExerciseAndVersionThenCentres) {
  EXPECT_EQ(ExerciseTitleLineFor("CONTRACT", "2.0"), "Exercise: CONTRACT (2.0)\r\r\x03");
  // Empty parts leave the fixed text alone, so both spaces and the parentheses stay.
  EXPECT_EQ(ExerciseTitleLineFor("", ""), "Exercise:  ()\r\r\x03");
  EXPECT_EQ(SystemTitleLine(), "MERO Authoring System KYT 3.4(09/19/94)\r\r\x03");
}

TEST(TitlePage, TitleLinesAuthorsAndHolder) {
  const struct {
    const char* what;
    Lines lines;
    Lines texts;
    bool plural;
  } cases[] = {
      {"three authors between empty lines",
       {"Contracts", "An Introduction", "", "Ann", "", "Bob", "", "Cy", "Holders Inc"},
       {"^C^V^B", "Contracts", "/", "An Introduction", "/", "^B|/by|/", "/Ann", "/", "/Bob", "/",
        "/Cy", "/", "/Copyright (c) Holders Inc"},
       true},
      {"one author",
       {"Title", "", "Ann", "Holders Inc"},
       {"^C^V^B", "Title", "/", "^B|/by|/", "/Ann", "/", "/Copyright (c) Holders Inc"},
       false},
      {"two authors, one empty line",
       {"T", "", "Ann", "", "Bob", "H"},
       {"^C^V^B", "T", "/", "^B|/by|/", "/Ann", "/", "/Bob", "/", "/Copyright (c) H"},
       false},
      {"title only", {"Title"}, {"^C^V^B", "Title", "/"}, false},
      {"title and empty line", {"Title", ""}, {"^C^V^B", "Title", "/"}, false},
      {"no title label", {}, {"^C^V^B"}, false},
  };
  for (const auto& c : cases) {
    const TTitlePage page = BuildTitlePage(c.lines);
    // The cases share one test, so the description is what tells which one failed.
    EXPECT_EQ(page.texts, c.texts) << c.what;
    EXPECT_EQ(page.pluralAuthors, c.plural) << c.what;
  }
}

}  // namespace
}  // namespace mero
