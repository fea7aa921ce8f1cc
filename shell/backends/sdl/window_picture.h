#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/draw/geometry.h"
#include "shell/draw/surface.h"

namespace zbx {

// Where the display's picture lands in a window: the largest whole scale that fits (at least
// 1), centred. In a window smaller than the picture the corner goes negative and the picture's
// middle shows.
struct PicturePlacement {
  int scale = 1;
  int x = 0;
  int y = 0;

  Rect rect(const Surface& picture) const {
    return {x, y, picture.width() * scale, picture.height() * scale};
  }
  // A window point in picture coordinates (floored, so points left of or above it go negative).
  Point ToPicture(int window_x, int window_y) const;
  // The top-left window pixel of a picture pixel.
  Point ToWindow(int picture_x, int picture_y) const;
};

PicturePlacement PlacePicture(int window_width, int window_height, int picture_width,
                              int picture_height);

// A 32-bit window surface: rows of `pitch` bytes, pixels 0x00RRGGBB with `alpha` or-ed in (the
// opaque alpha of formats that have one).
struct WindowPixels {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  ptrdiff_t pitch = 0;
  uint32_t alpha = 0;

  uint32_t* Row(int y) const {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + y * pitch);
  }
};

// Writes the picture into the window at the placement, each picture pixel as a scale x scale
// block, in one pass: every window pixel of the picture is written once and nothing else is
// touched. Returns the part of the window written.
Rect DrawScaledPicture(const Surface& picture, const WindowPixels& window, PicturePlacement at);

// Fills the window outside the picture's rectangle with black (the borders).
void ClearAroundPicture(const WindowPixels& window, const Rect& picture);

}  // namespace zbx
