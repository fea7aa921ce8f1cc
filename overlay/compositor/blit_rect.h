#pragma once

#include <cstdint>

#include "overlay/compositor/bitmap_file.h"
#include "overlay/compositor/virtual_buffer.h"

namespace zbx {

// A copy rectangle after clipping; empty when nothing is left to draw.
struct BlitClip {
  int32_t dx = 0, dy = 0, w = 0, h = 0, sx = 0, sy = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

// Clips the destination to the buffer and then the source to the image, moving the other
// rectangle along so that every drawn pixel still comes from the same source pixel.
BlitClip ClipBlit(int32_t buffer_width, int32_t buffer_height, int32_t image_width,
                  int32_t image_height, int32_t dx, int32_t dy, int32_t w, int32_t h, int32_t sx,
                  int32_t sy);

// Copies image rectangle (sx, sy, w, h) to (dx, dy) of the store, leaving out pixels equal to
// transparent_value when transparent is set. False when a 24-bit image meets an 8-bit store.
bool BlitRect(PixelStore& buffer, int32_t dx, int32_t dy, int32_t w, int32_t h,
              const BitmapFile& source, int32_t sx, int32_t sy, bool transparent,
              int32_t transparent_value);

// The same, one pixel at a time: the yardstick for BlitRect.
bool BlitRectReference(PixelStore& buffer, int32_t dx, int32_t dy, int32_t w, int32_t h,
                       const BitmapFile& source, int32_t sx, int32_t sy, bool transparent,
                       int32_t transparent_value);

}  // namespace zbx
