#include "component/units.h"

namespace zbx {

int32_t PixelsToHimetric(int32_t pixels) {
  return static_cast<int32_t>((static_cast<int64_t>(pixels) * 2540 + 48) / 96);
}
int32_t HimetricToPixels(int32_t himetric) {
  return static_cast<int32_t>((static_cast<int64_t>(himetric) * 96 + 1270) / 2540);
}
uint32_t ColorToPixel(uint32_t color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

}  // namespace zbx
