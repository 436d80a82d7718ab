// The desktop's separately installed features.
#include "ui/desktop_features.h"

namespace mero {

void InstallDesktopFeatures(TLessonApp& app) {
  InstallPrintFeature(app);
  InstallShellFeature(app);
  InstallOptionsFeature(app);
  InstallNotesFeature(app);
  InstallCommentFeature(app);
  InstallAccessoriesFeature(app);
}

}  // namespace mero
