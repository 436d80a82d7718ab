// Lessons run from start to :GOODBYE by the real program in its console
// front end (the demo lesson, give-up and try limits), with a fixed seed; each
// transcript is compared with its golden file (MERO_UPDATE_GOLDEN=1 rewrites
// them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace mero::question_test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Title page, organisation page, :INTRO; :Q1 No, its sub-question Yes, :Q1
// again Yes; :Q2 False; :Q3 rain, Hint, precipitation; :Q4 2 then 3; :Q5 70,
// :Q6; :Q7 item 1; :Q8 ticks 1 3 4; the quiz, each
// answered True; :Q20 looks up Evaporation and Runoff, leaves; :GOODBYE and the good-bye.
const char* const kScript =
    "\n\n\n"
    "2\n1\n\n1\n\n"
    "2\n\n"
    "rain\n\nhint\n\nprecipitation\n\n"
    "2\n\n3\n\n"
    "70\n\n"
    "1\n\n"
    "1 3 4\n\n"
    "1\n\n1\n\n1\n\n"
    "1\n4\n\n"
    "\n\n\n";

// The quiz questions come in random order; their pages are put in a fixed
// order so that the transcript does not depend on the draw.
std::string SortQuiz(const std::string& transcript) {
  const std::string mark = "== Quick quiz ==";
  const std::size_t begin = transcript.find(mark);
  const std::size_t end = transcript.find("== Look it up ==");
  if (begin == std::string::npos || end == std::string::npos || end < begin) return transcript;
  std::vector<std::string> pages;
  for (std::size_t at = begin; at < end;) {
    std::size_t next = transcript.find(mark, at + mark.size());
    if (next == std::string::npos || next > end) next = end;
    pages.push_back(transcript.substr(at, next - at));
    at = next;
  }
  std::sort(pages.begin(), pages.end());
  std::string sorted = transcript.substr(0, begin);
  for (const std::string& page : pages) sorted += page;
  return sorted + transcript.substr(end);
}

// Give-up lesson: :INTRO; :Q1 sun, then Give Up (the preface and
// the best response); :Q2 Give Up at once (its page, then response 1); :Q3
// twice wrong, the second time Give Up is offered but typed text is given:
// the limit message and :GOODBYE.
const char* const kGiveUpScript =
    "\n\n\n"
    "sun\n\ngive up\n\n"
    "give up\n\n\n"
    "aldrin\n\ngagarin\n\n"
    "\n\n\n";

struct RunCase {
  const char* name;        // golden file: name + ".out"
  const char* folder;      // MERO_LESSONS or the fixtures' questions folder
  const char* exercise;
  const char* script;
  const char* first;       // the lesson's part of the transcript begins here
  const char* last;        // and ends with the line holding this text
};

// The part of the transcript the lesson's own labels produce: the opening
// and closing screens of the system exercise and the records are left out.
std::string LessonPart(const std::string& transcript, const RunCase& c) {
  const std::size_t begin = transcript.find(c.first);
  if (begin == std::string::npos) return transcript;
  const std::size_t last = transcript.find(c.last, begin);
  if (last == std::string::npos) return transcript.substr(begin);
  const std::size_t end = transcript.find('\n', last);
  return transcript.substr(begin, end == std::string::npos ? end : end + 1 - begin);
}

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class ConsoleRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(ConsoleRunTest, MatchesGolden) {
  const RunCase& c = GetParam();
  if (!fs::exists(MERO_BINARY)) GTEST_SKIP() << "the program is not built: " << MERO_BINARY;
  std::random_device rd;
  const fs::path dir = fs::temp_directory_path() / ("mero_qrun_" + std::to_string(rd()));
  fs::create_directories(dir);
  for (const char* system : {"QELTEXT.TXT", "ZUVERID.TXT"}) {
    fs::copy_file(fs::path(MERO_LESSONS) / system, dir / system);
  }
  fs::copy_file(fs::path(c.folder) / (std::string(c.exercise) + ".TXT"),
                dir / (std::string(c.exercise) + ".TXT"));
  std::ofstream(dir / "input.txt", std::ios::binary) << c.script;
  // The site is the temporary directory alone: configuration, data directory
  // and system exercises.
  const std::string command = "cd '" + dir.string() + "' && MERO='" + dir.string() + "' '" +
                              MERO_BINARY +
                              "' --console --seed 5 " + c.exercise +
                              " < input.txt > output.txt 2>&1";
  const int status = std::system(command.c_str());
  const std::string transcript = LessonPart(SortQuiz(ReadFile(dir / "output.txt")), c);
  fs::remove_all(dir);
  EXPECT_EQ(status, 0) << transcript;

  const fs::path golden = fs::path(MERO_FIXTURES) / "questions" / (std::string(c.name) + ".out");
  if (std::getenv("MERO_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(golden, std::ios::binary) << transcript;
  }
  EXPECT_EQ(transcript, ReadFile(golden));
}

const std::string kQuestionFixtures = std::string(MERO_FIXTURES) + "/questions";

INSTANTIATE_TEST_SUITE_P(
    Runs, ConsoleRunTest,
    ::testing::Values(RunCase{"demo_run", MERO_LESSONS, "DEMO", kScript, "== Welcome ==",
                              "Thank you for following our drop of water!"},
                      RunCase{"giveup_run", kQuestionFixtures.c_str(), "GIVEUP", kGiveUpScript,
                              "Three questions about", "That is all for today."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mero::question_test
