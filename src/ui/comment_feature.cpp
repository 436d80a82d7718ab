// The desktop's comment feature (not offered yet: its commands stay disabled).
#include "ui/desktop_features.h"

namespace mero {

void InstallCommentFeature(TLessonApp&) {}

}  // namespace mero
