// Appending the student file line.
#include "records/student_file.h"

#include "records/record_file.h"
#include "records/record_switches.h"

namespace mero {

int WriteStudentRecord(const TRunRecord& run, const std::string& dataDirectory,
                       const std::string& studentNames) {
  if (!StudentFileSwitch()) return 0;
  TRecordFile file;
  const int opened =
      file.OpenForAppend(dataDirectory + "STUDENT.DAT", kStudentFileHeader, kStudentFileKind);
  if (opened != 0) return opened;
  // A line that could not be written whole, or a lock that could not be
  // had, is told as a failed open is: the caller shows :_Student.
  const int appended = file.AppendRecordLine(StudentFileLine(run, studentNames));
  const int closed = file.Close();
  return appended != 0 ? appended : closed;
}

}  // namespace mero
