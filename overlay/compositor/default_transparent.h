#pragma once

#include <cstdint>

#include "overlay/compositor/bitmap_file.h"

namespace zbx {

// The values taken from the first bitmap drawn without an explicit transparent value; -1 until
// taken, then kept for the life of the module by every control in it.
struct DefaultTransparentCaches {
  int32_t bg = -1;
  int32_t obj = -1;
};

// The module's own pair, shared by all scenes that are not given another.
DefaultTransparentCaches& ModuleDefaultTransparentCaches();

// The cache's value, or else the top-left pixel of the image, which then fills the cache. An
// image without pixels gives -1 (nothing is transparent) and leaves the cache alone.
int32_t DefaultTransparentValue(const BitmapFile& bitmap, int32_t& cache);

}  // namespace zbx
