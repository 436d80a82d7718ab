// The COMMENT file in the data directory: one three-line record per comment,
// appended whole while the file is locked.
#pragma once

#include <string>

namespace mero {

// The record: site code, exercise name, version, date and page name separated
// by commas; the text (CR line breaks) and one more CR; a form feed. Each line
// ends in CR LF.
std::string CommentRecord(const std::string& siteCode, const std::string& exercise,
                          const std::string& version, const std::string& date,
                          const std::string& pageName, const std::string& text);

// Appends the record for the current exercise, site code and date to the data
// directory's COMMENT file. 0, or the DOS code of the failure (a busy file is
// waited out under the counted retry rules first); nothing is written then.
int AppendComment(const std::string& pageName, const std::string& text);

}  // namespace mero
