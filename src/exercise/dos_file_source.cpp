// TDosFileSource: block reads of a TDosFile under a retry rule.
#include "exercise/dos_file_source.h"

#include "services/io_errors.h"

namespace mero {

int TDosFileSource::Read(char* buf, std::size_t size, std::size_t& got) {
  for (;;) {
    got = 0;
    const int code = file_.Read(buf, size, got);
    if (code == 0) return 0;
    const int outcome = retry_(code);
    if (outcome == kRetryCode) continue;
    got = 0;
    return outcome == 0 ? code : outcome;
  }
}

}  // namespace mero
