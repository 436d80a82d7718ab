// The demo lesson run from start to :GOODBYE by the real program in its
// console front end, with a fixed seed; the transcript is compared with its
// golden file (MERO_UPDATE_GOLDEN=1 rewrites it).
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

TEST(DemoLesson, RunsFromStartToGoodbye) {
  std::random_device rd;
  const fs::path dir = fs::temp_directory_path() / ("mero_demo_" + std::to_string(rd()));
  fs::create_directories(dir);
  for (const char* name : {"DEMO.TXT", "QELTEXT.TXT"}) {
    fs::copy_file(fs::path(MERO_LESSONS) / name, dir / name);
  }
  std::ofstream(dir / "input.txt", std::ios::binary) << kScript;
  const std::string command = "cd '" + dir.string() + "' && '" + MERO_BINARY +
                              "' --console --seed 5 DEMO < input.txt > output.txt 2>&1";
  const int status = std::system(command.c_str());
  const std::string transcript = SortQuiz(ReadFile(dir / "output.txt"));
  fs::remove_all(dir);
  EXPECT_EQ(status, 0) << transcript;

  const fs::path golden = fs::path(MERO_FIXTURES) / "questions" / "demo_run.out";
  if (std::getenv("MERO_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(golden, std::ios::binary) << transcript;
  }
  EXPECT_EQ(transcript, ReadFile(golden));
  EXPECT_NE(transcript.find("== Well done =="), std::string::npos);
}

}  // namespace
}  // namespace mero::question_test
