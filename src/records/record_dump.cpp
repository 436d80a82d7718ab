// Printing a record file's header and decoded lines.
#include "records/record_dump.h"

#include "records/record_file.h"

namespace mero {

int PrintRecordFile(const std::string& path, std::ostream& out, std::ostream& errors) {
  TRecordFile file;
  std::string header;
  std::uint8_t kind = 0;
  const int rc = file.OpenRecordFile(path, header, kind);
  if (rc != 0) {
    errors << "mero: cannot read the record file " << path << " (error " << rc << ")\n";
    return rc;
  }
  out << header << '\n';
  std::string line;
  while (file.ReadRecordLine(line) == 0) out << line << '\n';
  return 0;
}

}  // namespace mero
