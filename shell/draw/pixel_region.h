#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/draw/surface.h"

namespace zbx {

// A rectangle of 32-bit pixels (0x00RRGGBB) inside a larger picture, rows `pitch` pixels apart:
// where something that draws itself paints — straight into the display, or into a surface.
struct PixelRegion {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;

  uint32_t* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * pitch; }
  bool empty() const { return width <= 0 || height <= 0; }
  void Fill(uint32_t pixel) const {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) Row(y)[x] = pixel;
  }

  // The part r of a surface; r must lie inside it.
  static PixelRegion Of(Surface& s, Rect r) {
    return {s.Row(r.y) + r.x, r.width, r.height, s.width()};
  }
};

}  // namespace zbx
