// The one-line records: the usage log line and the student file line.
#include "records/record_lines.h"

#include <gtest/gtest.h>

namespace mero {
namespace {

TEST(RecordLines, UsageAndStudentLinesTable) {
  TRunRecord run{"demo", "1.0", "03/14/95", 12, 3, 4};
  EXPECT_EQ(UsageLogLine("SITE01", run, ""), "SITE01,DEMO,1.0,03/14/95,12,3,4,");
  EXPECT_EQ(UsageLogLine("", TRunRecord{"X", "", "01/01/95", -2, 0, 0}, ""),
            ",X,,01/01/95,-2,0,0,");
  EXPECT_EQ(StudentFileLine(run, "\"ANNA\",\"BEN\""),
            "DEMO,1.0,03/14/95,12,3,4,\"ANNA\",\"BEN\"");
}

// Names, versions and site codes holding commas or control characters (a
// line end among them) never break a line's fields.
TEST(RecordLines, TextsWithCommasOrControlCharactersKeepTheFields) {
  const struct {
    std::string site, name, version, usage, student;
  } cases[] = {
      {"S,1", "a,b", "1,2", "S_1,A_B,1_2,03/14/95,1,1,1,", "A_B,1_2,03/14/95,1,1,1,\"X\""},
      {"S\r\n", "a\tb", std::string("v\0\x1a\x7f", 4), "S__,A_B,v___,03/14/95,1,1,1,",
       "A_B,v___,03/14/95,1,1,1,\"X\""},
      {"S\xe9", "\x80\xff", "1.0", "S\xe9,\x80\xff,1.0,03/14/95,1,1,1,", "\x80\xff,1.0,03/14/95,1,1,1,\"X\""},
  };
  for (const auto& c : cases) {
    const TRunRecord run{c.name, c.version, "03/14/95", 1, 1, 1};
    EXPECT_EQ(UsageLogLine(c.site, run, ""), c.usage);
    EXPECT_EQ(StudentFileLine(run, "\"X\""), c.student);
  }
}

}  // namespace
}  // namespace mero
