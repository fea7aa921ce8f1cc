#include "component/status.h"

namespace zbx {

const char* StatusText(ZbxStatus status) {
  switch (status) {
    case kZbxOk:
      return "OK";
    case kZbxFalse:
      return "False";
    case kStatusNotImplemented:
      return "Not implemented";
    case kStatusNoInterface:
      return "No such interface supported";
    case kStatusPointer:
      return "Invalid pointer";
    case kStatusFail:
      return "Unspecified error";
    case kStatusOutOfMemory:
      return "Out of memory";
    case kStatusInvalidArg:
      return "Invalid argument";
    case kStatusUnknownName:
      return "Unknown name";
    case kStatusMemberNotFound:
      return "Member not found";
    case kStatusTypeMismatch:
      return "Type mismatch";
    case kStatusOverflow:
      return "Overflow";
    case kStatusBadParamCount:
      return "Invalid number of parameters";
    case kStatusExceptionOccurred:
      return "Exception occurred";
    case kStatusNoAggregation:
      return "Class does not support aggregation";
    case kStatusClassNotAvailable:
      return "Class not available";
    case kStatusClassNotRegistered:
      return "Class not registered";
    case kStatusModuleNotFound:
      return "Module not found";
    case kStatusEntryNotFound:
      return "Entry point not found";
    case kStatusTypeLibRegistration:
      return "Type library registration failed";
    case kStatusClassRegistration:
      return "Class registration failed";
    case kStatusStateTooShort:
      return "Stored state ends early";
    case kStatusStateInvalid:
      return "Stored state is invalid";
    default:
      return "";
  }
}

}  // namespace zbx
