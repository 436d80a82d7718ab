// The desktop's notes feature (not offered yet: its commands stay disabled).
#include "ui/desktop_features.h"

namespace mero {

void InstallNotesFeature(TLessonApp&) {}

}  // namespace mero
