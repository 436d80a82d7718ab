// The texts shown when class statistics could not be kept. They name the
// file without its directory (the data directory is the site's own), so that
// they fit the desktop's message box.
#include "records/save_failure.h"

#include "platform/dos_result.h"
#include "services/io_errors.h"

namespace mero {

namespace {

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int Failed(TDataFileFailure* failure, const std::string& path, int code, TFailedStep step) {
  if (failure != nullptr) *failure = TDataFileFailure{path, code, step};
  return code;
}

std::string NotSavedText(const std::string& what, const TDataFileFailure& failure) {
  // A busy file that stayed busy past the retry budget is still a busy file.
  const int code = failure.code == kGaveUpCode ? kDosFileBusy : failure.code;
  std::string reason;
  if (code == kDosLinkRefused) {
    reason = "is a link, which is never followed";
  } else if (failure.step == TFailedStep::Lock) {
    reason = "could not be taken (" + IOErrorText(code) + ")";
  } else if (failure.step == TFailedStep::Read) {
    // Code 100 has no text of its own: a read that failed says it all.
    reason = "could not be read whole";
    if (code != kDosReadError) reason += " (" + IOErrorText(code) + ")";
  } else {
    reason = "could not be written (" + IOErrorText(code) + ")";
  }
  return "This run's " + what + " were not saved: " + NameOf(failure.path) + " " + reason + ".";
}

std::string DamagedTaskFileText(const std::string& path, const std::string& aside,
                                const std::string& fault) {
  return fault + " " + NameOf(path) + " was kept as " + NameOf(aside) +
         " and the task statistics start afresh.";
}

std::string UnusedBaselineText(const std::string& path, const std::string& fault) {
  return fault + " " + NameOf(path) + " was left out of the reports.";
}

}  // namespace mero
