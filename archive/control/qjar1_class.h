#pragma once

#include "component/module.h"

namespace zbx {

// The registered descriptions of the module's two classes.
const ClassInfo& QJAr1CtrlClass();
const ClassInfo& QJAr1PropPageClass();

}  // namespace zbx
