// The labels of the system exercises that the program shows by name: the
// standard screens of QELTEXT and the instructions of ZUVERID.
#pragma once

namespace mero {

inline constexpr const char* kTitleScreenLabel = ":_Title";
inline constexpr const char* kAboutLabel = ":_TORVA";
inline constexpr const char* kGoodByeLabel = ":_GoodBye";
inline constexpr const char* kExitProgramLabel = ":_ExitProgram";
inline constexpr const char* kUsageWarningLabel = ":_UsageWarning";
inline constexpr const char* kStudentWarningLabel = ":_Student";
inline constexpr const char* kPerformLabel = ":_Perform";
inline constexpr const char* kUserTaskLabel = ":_UserTask";
inline constexpr const char* kClassTaskLabel = ":_ClassTask";
inline constexpr const char* kInstructionsLabel = ":_PagingIBM";

}  // namespace mero
