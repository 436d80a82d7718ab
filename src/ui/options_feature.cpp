// The desktop's options feature (not offered yet: its commands stay disabled).
#include "ui/desktop_features.h"

namespace mero {

void InstallOptionsFeature(TLessonApp&) {}

}  // namespace mero
