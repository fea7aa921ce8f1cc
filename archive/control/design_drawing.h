#pragma once

#include "component/abi.h"

namespace zbx {

// The archive's look in a design view: the rectangle filled white and an ellipse inscribed
// in it, outlined with the default black pen over the default white brush.
void DrawDesignPlaceholder(const ZbxSurface& target, const ZbxRect& view);

}  // namespace zbx
