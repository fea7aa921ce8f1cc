/*
 * Copies a block of pixels between surfaces row by row, combining each row by the raster
 * operation. Clipping one rectangle shifts the other by the same amount, so surviving pixels land
 * where they would have without clipping.
 */
#include "shell/draw/blit.h"

#include <algorithm>
#include <vector>

namespace zbx {
namespace {

// For kSrcCopy the rows must not overlap, since std::copy_n runs forward; Blit sees to that with
// its block copy.
void CombineRow(uint32_t* d, const uint32_t* s, int n, RasterOp op) {
  switch (op) {
    case RasterOp::kSrcCopy:
      std::copy_n(s, n, d);
      break;
    case RasterOp::kSrcAnd:
      for (int i = 0; i < n; ++i) d[i] &= s[i];
      break;
    case RasterOp::kSrcInvert:
      for (int i = 0; i < n; ++i) d[i] ^= s[i];
      break;
  }
}

}  // namespace

Rect Blit(Surface& dst, int dst_x, int dst_y, const Surface& src, Rect src_rect, RasterOp op,
          Rect clip) {
  // Clip the source to its surface, moving the destination along.
  Rect s = src_rect.Intersect(src.bounds());
  // A source x of -1 is clipped to 0, so a dst_x of -2 becomes -1.
  dst_x += s.x - src_rect.x;
  dst_y += s.y - src_rect.y;
  Rect d = Rect{dst_x, dst_y, s.width, s.height}.Intersect(dst.bounds()).Intersect(clip);
  if (d.empty() || s.empty()) return {};
  // Continuing that case, the destination is clipped from -1 to 0, and the source start moves from
  // 0 to 1.
  s.x += d.x - dst_x;
  s.y += d.y - dst_y;
  if (&src == &dst) {
    // Same surface: take a copy of the source block first so overlap cannot smear it.
    std::vector<uint32_t> block(static_cast<size_t>(d.width) * d.height);
    for (int y = 0; y < d.height; ++y)
      std::copy_n(src.Row(s.y + y) + s.x, d.width, block.data() + static_cast<size_t>(y) * d.width);
    for (int y = 0; y < d.height; ++y)
      CombineRow(dst.Row(d.y + y) + d.x, block.data() + static_cast<size_t>(y) * d.width, d.width,
                 op);
    return d;
  }
  for (int y = 0; y < d.height; ++y)
    CombineRow(dst.Row(d.y + y) + d.x, src.Row(s.y + y) + s.x, d.width, op);
  return d;
}

Rect Blit(Surface& dst, int dst_x, int dst_y, const Surface& src, Rect src_rect, RasterOp op) {
  return Blit(dst, dst_x, dst_y, src, src_rect, op, dst.bounds());
}

}  // namespace zbx
