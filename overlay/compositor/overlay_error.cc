#include "overlay/compositor/overlay_error.h"

namespace zbx {

OverlayErrorInfo DescribeOverlayError(OverlayError error) {
  switch (error) {
    case OverlayError::kNone:
      return {0, 0, ""};
    case OverlayError::kOutOfMemory:
      return {0x800A0007u, 101, "Out Of Memory"};
    case OverlayError::kIllegalFunctionCall:
      return {0x800A0005u, 102, "Illegal Function Call"};
    case OverlayError::kFileOpenFailed:
      return {0x800A0035u, 103, "File Open Failed"};
    case OverlayError::kBadArrayIndex:
      return {0x800A0005u, 104, "Bad Array Index"};
    case OverlayError::kInvalidColorFormat:
      return {0x800A0005u, 105, "Invalid Color Format"};
  }
  return {0x800A0005u, 102, "Illegal Function Call"};
}

}  // namespace zbx
