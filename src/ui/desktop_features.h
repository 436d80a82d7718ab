// The desktop's separately installed features: each enables its menu commands
// and adds its command handler to the application (TDesktopHooks::features).
#pragma once

namespace mero {

class TLessonApp;

// Installs every feature below on app (the desktop run calls it once).
void InstallDesktopFeatures(TLessonApp& app);

void InstallPrintFeature(TLessonApp& app);    // Print Setup, Print (print_feature.cpp)
void InstallShellFeature(TLessonApp& app);    // DOS Shell (shell_feature.cpp)
void InstallOptionsFeature(TLessonApp& app);  // Options menu (options_feature.cpp)
void InstallNotesFeature(TLessonApp& app);    // notes, clipboard editing (notes_feature.cpp)
void InstallCommentFeature(TLessonApp& app);  // Comment (comment_feature.cpp)
void InstallAccessoriesFeature(TLessonApp& app);  // Calculator, Calendar (accessories_feature.cpp)

}  // namespace mero
