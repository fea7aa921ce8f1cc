#pragma once
// Raised inside a member to end it with an automation error; the dispatch edge catches it and
// hands the caller the code, the text and help context 0. It never leaves the module.

#include <string>

#include "component/abi.h"

namespace zbx {

struct AutomationErrorRaised {
  ZbxStatus code;
  std::string text;
};

[[noreturn]] inline void RaiseAutomationError(ZbxStatus code, std::string text) {
  throw AutomationErrorRaised{code, std::move(text)};
}

}  // namespace zbx
