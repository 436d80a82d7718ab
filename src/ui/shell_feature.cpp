// The desktop's shell feature (not offered yet: its commands stay disabled).
#include "ui/desktop_features.h"

namespace mero {

void InstallShellFeature(TLessonApp&) {}

}  // namespace mero
