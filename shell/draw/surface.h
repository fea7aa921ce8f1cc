#pragma once

#include <cstdint>
#include <vector>

#include "shell/draw/geometry.h"

namespace zbx {

// A 32-bit pixel buffer, 0x00RRGGBB per pixel, rows top-down. Reads and writes outside it are
// ignored (reads give 0), so drawing code never has to clip by hand.
class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, uint32_t fill = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  Rect bounds() const { return {0, 0, width_, height_}; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  uint32_t Pixel(int x, int y) const {
    return bounds().Contains(x, y) ? pixels_[static_cast<size_t>(y) * width_ + x] : 0;
  }
  void SetPixel(int x, int y, uint32_t p) {
    if (bounds().Contains(x, y)) pixels_[static_cast<size_t>(y) * width_ + x] = p;
  }
  uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }

  void Fill(uint32_t p);
  void FillRect(Rect r, uint32_t p);
  // New size; the overlapping part keeps its pixels, new parts get fill.
  void Resize(int width, int height, uint32_t fill);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace zbx
