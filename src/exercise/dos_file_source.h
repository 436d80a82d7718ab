// A TByteSource over an open TDosFile: block reads, each repeated while the
// retry rule given says so (kRetryCode).
#pragma once

#include <functional>

#include "exercise/exercise_text.h"
#include "platform/dos_file.h"

namespace mero {

class TDosFileSource : public TByteSource {
 public:
  // retry maps a failed read's code to 0, kRetryCode or a failure code
  // (AskRetry returns codes; CheckIO ends the program on failure).
  TDosFileSource(TDosFile& file, std::function<int(int)> retry)
      : file_(file), retry_(std::move(retry)) {}
  int Read(char* buf, std::size_t size, std::size_t& got) override;

 private:
  TDosFile& file_;
  std::function<int(int)> retry_;
};

}  // namespace mero
