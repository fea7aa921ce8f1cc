#pragma once
// Conversions between the units hosts and controls exchange.

#include <cstdint>

namespace zbx {

// 96 dots per inch: a pixel is 2540 / 96 HIMETRIC units (0.01 mm).
int32_t PixelsToHimetric(int32_t pixels);
int32_t HimetricToPixels(int32_t himetric);
// A colour value 0x00BBGGRR to a surface pixel 0x00RRGGBB.
uint32_t ColorToPixel(uint32_t color);

}  // namespace zbx
