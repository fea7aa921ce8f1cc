#include "shell/backends/sdl/window_picture.h"

#include <algorithm>
#include <cstring>

namespace zbx {
namespace {

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

void FillRow(uint32_t* d, int from, int to, uint32_t pixel) {
  if (from < to) std::fill(d + from, d + to, pixel);
}

// Picture pixels [sx, ...) widened to `scale` window pixels each, into d[from, to); `skip` is
// how many window pixels of the first picture pixel lie left of `from` (clipped away).
void WidenRow(uint32_t* d, int from, int to, const uint32_t* s, int scale, int skip,
              uint32_t alpha) {
  int x = from;
  if (scale == 2 && skip == 0) {
    // The common case: two window pixels per picture pixel, stored as one 8-byte pair.
    for (; x + 2 <= to; x += 2, ++s) {
      const uint64_t p = *s | alpha;
      const uint64_t pair = p | (p << 32);
      std::memcpy(d + x, &pair, sizeof pair);
    }
    if (x < to) d[x] = *s | alpha;
    return;
  }
  while (x < to) {
    const int n = std::min(scale - skip, to - x);
    std::fill_n(d + x, n, *s++ | alpha);
    x += n;
    skip = 0;
  }
}

}  // namespace

Point PicturePlacement::ToPicture(int window_x, int window_y) const {
  return {FloorDiv(window_x - x, scale), FloorDiv(window_y - y, scale)};
}

Point PicturePlacement::ToWindow(int picture_x, int picture_y) const {
  return {x + picture_x * scale, y + picture_y * scale};
}

PicturePlacement PlacePicture(int window_width, int window_height, int picture_width,
                              int picture_height) {
  PicturePlacement p;
  if (picture_width > 0 && picture_height > 0) {
    p.scale = std::max(1, std::min(window_width / picture_width, window_height / picture_height));
  }
  p.x = FloorDiv(window_width - picture_width * p.scale, 2);
  p.y = FloorDiv(window_height - picture_height * p.scale, 2);
  return p;
}

Rect DrawScaledPicture(const Surface& picture, const WindowPixels& window, PicturePlacement at) {
  const Rect dst = at.rect(picture).Intersect({0, 0, window.width, window.height});
  if (dst.empty() || at.scale < 1) return {};
  const int s = at.scale;
  const int first_column = (dst.x - at.x) / s;
  const int skip = (dst.x - at.x) % s;
  const size_t row_bytes = static_cast<size_t>(dst.width) * sizeof(uint32_t);
  for (int y = dst.y; y < dst.bottom(); ++y) {
    uint32_t* d = window.Row(y);
    const int from_top = y - at.y;
    if (y > dst.y && from_top % s != 0) {
      // The same picture row again: copy the window row just written (still in the cache).
      std::memcpy(d + dst.x, window.Row(y - 1) + dst.x, row_bytes);
      continue;
    }
    const uint32_t* src = picture.Row(from_top / s) + first_column;
    if (s == 1 && window.alpha == 0) {
      std::memcpy(d + dst.x, src, row_bytes);
    } else {
      WidenRow(d, dst.x, dst.right(), src, s, skip, window.alpha);
    }
  }
  return dst;
}

void ClearAroundPicture(const WindowPixels& window, const Rect& picture) {
  const Rect inside = picture.Intersect({0, 0, window.width, window.height});
  const uint32_t black = window.alpha;
  for (int y = 0; y < window.height; ++y) {
    uint32_t* d = window.Row(y);
    if (inside.empty() || y < inside.y || y >= inside.bottom()) {
      FillRow(d, 0, window.width, black);
    } else {
      FillRow(d, 0, inside.x, black);
      FillRow(d, inside.right(), window.width, black);
    }
  }
}

}  // namespace zbx
