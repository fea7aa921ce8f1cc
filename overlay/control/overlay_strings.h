#pragma once
// The module's string table.

#include <string_view>

namespace zbx::overlay {

enum StringId : int {
  kIdsControlTypeName = 1,
  kIdsPropPageTypeName = 2,
  kIdsPropPageCaption = 100,
  kIdsOutOfMemory = 101,
  kIdsIllegalFunctionCall = 102,
  kIdsFileOpenFailed = 103,
  kIdsBadArrayIndex = 104,
  kIdsInvalidColorFormat = 105,
};

constexpr std::string_view LoadString(int id) {
  switch (id) {
    case kIdsControlTypeName:
      return "QJOverlay Control";
    case kIdsPropPageTypeName:
      return "QJOverlay Property Page";
    case kIdsPropPageCaption:
      return "General";
    case kIdsOutOfMemory:
      return "Out Of Memory";
    case kIdsIllegalFunctionCall:
      return "Illegal Function Call";
    case kIdsFileOpenFailed:
      return "File Open Failed";
    case kIdsBadArrayIndex:
      return "Bad Array Index";
    case kIdsInvalidColorFormat:
      return "Invalid Color Format";
    default:
      return "";
  }
}

}  // namespace zbx::overlay
