#pragma once

#include "tools/common/bmp8_file.h"

namespace zbx {

// Until the generated art is at hand: a palette of the same kind (index 0 black and transparent,
// a colour cube, a grey ramp) and a 245 x 50 effect band with simple tiles at their places.
Indexed8Image MakeStandInPalettePicture();
Indexed8Image MakeStandInEffects();

}  // namespace zbx
