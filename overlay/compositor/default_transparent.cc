#include "overlay/compositor/default_transparent.h"

namespace zbx {

DefaultTransparentCaches& ModuleDefaultTransparentCaches() {
  static DefaultTransparentCaches caches;
  return caches;
}

int32_t DefaultTransparentValue(const BitmapFile& bitmap, int32_t& cache) {
  if (cache >= 0) return cache;
  const BmpLayout* layout = bitmap.layout();
  if (layout == nullptr || layout->width <= 0 || layout->height <= 0) return -1;
  const uint8_t* p = bitmap.ImageRow(0);
  cache = layout->bit_count == 8 ? p[0] : (p[2] << 16) | (p[1] << 8) | p[0];
  return cache;
}

}  // namespace zbx
