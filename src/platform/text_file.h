// A DOS text file: buffered line reading (lines end at CR LF, CR or LF; byte 26
// ends the text) and line writing with CR LF, over TDosFile.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_file.h"

namespace mero {

class TTextFile {
 public:
  static constexpr std::size_t kMaxLine = 255;

  // Read-only access; refuseLinks as for TDosFile::OpenRead.
  int OpenRead(std::string_view dosName, bool refuseLinks = false);
  int Create(std::string_view dosName);    // create or replace
  int Append(std::string_view dosName);    // existing file
  int Close();

  // Reads the next line into line (without its end); a longer line keeps its
  // first maxLength bytes and the rest is skipped. Returns false at the end of
  // the text; result holds the DOS code of a failed read (0 otherwise).
  bool ReadLine(std::string& line, int& result, std::size_t maxLength = kMaxLine);
  bool AtEnd();  // true when no further line can be read

  int Write(std::string_view text);      // bytes as they are
  int WriteLine(std::string_view line);  // line + CR LF

  bool IsOpen() const { return file_.IsOpen(); }
  TDosFile& File() { return file_; }

 private:
  int Fill();          // refills the buffer; 0 or a DOS code
  bool NextByte(unsigned char& c, int& result);
  TDosFile file_;
  std::vector<unsigned char> buffer_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool ended_ = false;  // end of file or byte 26 reached
};

}  // namespace mero
