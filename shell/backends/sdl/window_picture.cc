#include "shell/backends/sdl/window_picture.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The window's pixels go to the screen, not back through this processor: streaming stores
// write them without first reading each line into the cache, which measured a fifth of the
// frame's time less at scale 2.
#if defined(__SSE2__)
bool Aligned16(const void* p) { return (reinterpret_cast<uintptr_t>(p) & 15) == 0; }

// n pixels of s (or-ed with alpha) to d.
void StreamRow(uint32_t* d, const uint32_t* s, int n, uint32_t alpha) {
  int x = 0;
  for (; x < n && !Aligned16(d + x); ++x) d[x] = s[x] | alpha;
  const __m128i a = _mm_set1_epi32(static_cast<int>(alpha));
  for (; x + 4 <= n; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    _mm_stream_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(v, a));
  }
  for (; x < n; ++x) d[x] = s[x] | alpha;
}

// n picture pixels of s, each twice, to both rows d0 and d1 (which share their alignment).
void StreamRowTwice(uint32_t* d0, uint32_t* d1, const uint32_t* s, int n, uint32_t alpha) {
  int x = 0;
  if (!Aligned16(d0) && n > 0) {  // 8-byte aligned: one picture pixel brings it to 16
    d0[0] = d0[1] = d1[0] = d1[1] = s[0] | alpha;
    x = 1;
  }
  const __m128i a = _mm_set1_epi32(static_cast<int>(alpha));
  for (; x + 4 <= n; x += 4) {
    const __m128i v = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x)), a);
    const __m128i lo = _mm_unpacklo_epi32(v, v), hi = _mm_unpackhi_epi32(v, v);
    auto* r0 = reinterpret_cast<__m128i*>(d0 + 2 * x);
    auto* r1 = reinterpret_cast<__m128i*>(d1 + 2 * x);
    _mm_stream_si128(r0, lo);
    _mm_stream_si128(r0 + 1, hi);
    _mm_stream_si128(r1, lo);
    _mm_stream_si128(r1 + 1, hi);
  }
  for (; x < n; ++x) d0[2 * x] = d0[2 * x + 1] = d1[2 * x] = d1[2 * x + 1] = s[x] | alpha;
}

// Scale 1 or 2 with the picture wholly inside the window and rows on 8-byte boundaries (the
// usual case); false when the general loop must do it.
bool StreamPicture(const Surface& picture, const WindowPixels& window, PicturePlacement at) {
  const Rect whole = at.rect(picture);
  if (at.scale > 2 || whole.Intersect({0, 0, window.width, window.height}) != whole) return false;
  if (at.scale == 2 &&
      (window.pitch % 16 != 0 || (reinterpret_cast<uintptr_t>(window.Row(at.y) + at.x) & 7) != 0))
    return false;
  for (int y = 0; y < picture.height(); ++y) {
    uint32_t* d = window.Row(at.y + at.scale * y) + at.x;
    if (at.scale == 1) {
      StreamRow(d, picture.Row(y), picture.width(), window.alpha);
    } else {
      StreamRowTwice(d, window.Row(at.y + 2 * y + 1) + at.x, picture.Row(y), picture.width(),
                     window.alpha);
    }
  }
  _mm_sfence();  // streamed stores are seen before the window is sent to the screen
  return true;
}
#else
bool StreamPicture(const Surface&, const WindowPixels&, PicturePlacement) { return false; }
#endif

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
  if (StreamPicture(picture, window, at)) return dst;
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
