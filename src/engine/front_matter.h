// The exercise front matter: name, version and title line, the default
// variables and the opening screens before the lesson loop starts.
#pragma once

#include <string>
#include <vector>

namespace mero {

// The whole front matter; leaves the run's next label at :INTRO.
void RunFrontMatter();

// The opening screens for the title label (":title").
void ShowOpeningScreens(const std::string& titleLabel);

// "Exercise: NAME (VERSION)" followed by two carriage returns and the
// centring character.
std::string ExerciseTitleLineFor(const std::string& name, const std::string& version);

// The system line appended to the title line.
std::string SystemTitleLine();

// What the title page shows for the lines of the title label: the text added
// to the page and whether the authors are plural (more than one empty line
// among the author lines).
struct TTitlePage {
  std::vector<std::string> texts;  // in AddText order
  bool pluralAuthors = false;
};
TTitlePage BuildTitlePage(const std::vector<std::string>& lines);

}  // namespace mero
