/*
 * Fills and resizes a pixel buffer whose rows are packed without padding, so a pixel's index
 * depends on the current width. Negative sizes are taken as zero.
 */
#include "shell/draw/surface.h"

#include <algorithm>
#include <cstring>

namespace zbx {

Surface::Surface(int width, int height, uint32_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

void Surface::Fill(uint32_t p) { std::fill(pixels_.begin(), pixels_.end(), p); }

void Surface::FillRect(Rect r, uint32_t p) {
  // Cut first, because the fill below writes through raw row pointers that check nothing.
  r = r.Intersect(bounds());
  if (r.empty()) return;
  for (int y = r.y; y < r.bottom(); ++y) std::fill_n(Row(y) + r.x, r.width, p);
}

void Surface::Resize(int width, int height, uint32_t fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  if (width <= width_ && height <= height_) {
    // Smaller both ways (a window taking its frame): the rows move up in place, so no new
    // memory is touched.
    for (int y = 0; y < height; ++y)
      std::memmove(pixels_.data() + static_cast<size_t>(y) * width, Row(y),
                   static_cast<size_t>(width) * sizeof(uint32_t));
    pixels_.resize(static_cast<size_t>(width) * height);
    // Changed only after the move, since Row() finds the old rows by the old width. From width 4
    // to 3, row 1 moves from index 4 to 3; going top-down, no row overwrites one still to be
    // moved.
    width_ = width;
    height_ = height;
    return;
  }
  Surface next(width, height, fill);
  const int w = std::min(width_, next.width_), h = std::min(height_, next.height_);
  for (int y = 0; y < h; ++y) std::copy_n(Row(y), w, next.Row(y));
  *this = std::move(next);
}

}  // namespace zbx
