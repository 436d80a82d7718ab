// Printing a record file's header and decoded lines, and saying why a file
// cannot be printed.
#include "records/record_dump.h"

#include <fstream>

#include "platform/file_info.h"
#include "records/record_file.h"
#include "services/io_errors.h"

namespace mero {

namespace {

// Bytes looked at to tell a plain text file.
constexpr std::size_t kSniffBytes = 4096;

// True when the file's first bytes are text: printable characters, tabs and
// line ends (and the DOS end-of-file mark), in code page 437 or UTF-8.
bool LooksLikeText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(kSniffBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  for (char ch : head) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 && c != '\r' && c != '\n' && c != '\t' && c != 26) return false;
  }
  return true;
}

std::string WhyNotPrinted(const std::string& path, int rc) {
  if (PathIsDirectory(path)) return path + " is a directory, not a record file";
  if (rc != 100) return "cannot read the record file " + path + ": " + IOErrorText(rc);
  std::int64_t size = 0;
  if (PathSize(path, size) == 0 && size == 0) return path + " is not a record file: it is empty";
  std::string why = path + " is not a record file: it has no record file header";
  if (LooksLikeText(path)) why += " (it is a plain text file, to be read as it is)";
  return why;
}

}  // namespace

int PrintRecordFile(const std::string& path, std::ostream& out, std::ostream& errors,
                    TCharset charset) {
  TRecordFile file;
  std::string header;
  std::uint8_t kind = 0;
  const int rc = file.OpenRecordFile(path, header, kind);
  if (rc != 0) {
    errors << "mero: " << WhyNotPrinted(path, rc) << '\n';
    return rc;
  }
  out << Cp437ToCharset(header, charset) << '\n';
  std::string line;
  // Every line whole, however long (a line of many students' names is longer
  // than the 255 characters a run's reader takes at a time).
  while (file.ReadRecordLine(line, std::string::npos) == 0) {
    out << Cp437ToCharset(line, charset) << '\n';
  }
  return 0;
}

}  // namespace mero
