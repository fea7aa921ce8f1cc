#pragma once

#include "shell/draw/surface.h"

namespace zbx {

// Program resource BITMAP `id` as a surface; an empty surface when it is missing or broken.
Surface LoadResourcePicture(int id);

}  // namespace zbx
