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

}  // namespace
}  // namespace mero
