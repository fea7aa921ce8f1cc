#pragma once
// The module QJOVERL3: its class table and type library.

#include "component/module.h"

namespace zbx {

const ClassInfo& OverlayControlClass();
const ClassInfo& OverlayPropPageClass();

}  // namespace zbx
