// The desktop's print feature (not offered yet: its commands stay disabled).
#include "ui/desktop_features.h"

namespace mero {

void InstallPrintFeature(TLessonApp&) {}

}  // namespace mero
