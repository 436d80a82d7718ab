// Building and appending the COMMENT record.
#include "ui/comment_file.h"

#include "services/configuration.h"
#include "services/fatal.h"
#include "services/file_helpers.h"
#include "platform/dos_clock.h"
#include "platform/file_info.h"
#include "records/record_lines.h"

namespace mero {

// Builds one comment's record and appends it to the COMMENT file, returning 0 or the code of the
// step that failed. The names pass through FieldText, while the date and the comment text go in as
// they are.
std::string CommentRecord(const std::string& siteCode, const std::string& exercise,
                          const std::string& version, const std::string& date,
                          const std::string& pageName, const std::string& text) {
  std::string record = FieldText(siteCode) + "," + FieldText(exercise) + "," + FieldText(version) + "," +
                       date + "," + FieldText(pageName) + "\r\n";
  record += text + "\r\r\n";
  record += "\x0C\r\n";
  return record;
}

int AppendComment(const std::string& pageName, const std::string& text) {
  const std::string path = DataDirectory() + "COMMENT";
  // Only an existing file is probed; a failed probe returns before the record is built.
  if (PathExists(path)) {
    const int probe = CanCreateBeside(path);
    if (probe != 0) return probe;
  }
  std::string record = CommentRecord(SiteCode(), ExerciseName(), ExerciseVersion(), DateText(), pageName, text);
  // The record ends in form feed, CR, LF, so there are two characters to drop and the form feed is
  // left last.
  record.resize(record.size() - 2);  // AppendWholeLine adds the last line end
  return AppendWholeLine(path, record);
}

}  // namespace mero
