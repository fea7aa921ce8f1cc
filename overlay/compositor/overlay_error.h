#pragma once

#include <cstdint>
#include <string_view>

namespace zbx {

// Failures of the engine's operations. The control raises them as automation errors with the
// code and text that DescribeOverlayError gives; the engine itself never raises anything.
enum class OverlayError {
  kNone = 0,
  kOutOfMemory,
  kIllegalFunctionCall,
  kFileOpenFailed,
  kBadArrayIndex,
  kInvalidColorFormat,
};

struct OverlayErrorInfo {
  uint32_t code = 0;      // status code handed to the automation host
  int string_id = 0;      // number of the text in the control's string table
  std::string_view text;  // the text itself
};

OverlayErrorInfo DescribeOverlayError(OverlayError error);

}  // namespace zbx
