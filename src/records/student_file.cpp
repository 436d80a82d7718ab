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
  const int locked = file.Lock();
  if (locked != 0) return locked;
  if (file.SeekToEnd() == 0) file.WriteRecordLine(StudentFileLine(run, studentNames));
  file.Unlock();
  file.Close();
  return 0;
}

}  // namespace mero
