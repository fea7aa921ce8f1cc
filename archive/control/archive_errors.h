#pragma once

#include "component/status.h"

namespace zbx {

// Every failure of an archive member is error 5, told apart by its text.
inline constexpr ZbxStatus kArchiveMemberError = AutomationError(5);  // 0x800A0005

inline constexpr char kIdNameNotFound[] = "IDName not fount";
inline constexpr char kIdNameLoadFailed[] = "IDName load failed";
inline constexpr char kIdNameUnloadFailed[] = "IDName unload failed";
inline constexpr char kDynamicLoadNotSupported[] = "Dynamic load is not supported";

}  // namespace zbx
