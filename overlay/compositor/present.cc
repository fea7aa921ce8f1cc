#include "overlay/compositor/present.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "overlay/compositor/overlay_scene.h"

namespace zbx {
namespace {

struct Span {
  int32_t x0, y0, x1, y1;  // half-open
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Span Intersect(const ViewRect& view, int32_t width, int32_t height) {
  const int64_t x1 = std::min<int64_t>(int64_t{view.x} + view.width, width);
  const int64_t y1 = std::min<int64_t>(int64_t{view.y} + view.height, height);
  return {std::max(view.x, 0), std::max(view.y, 0), static_cast<int32_t>(x1),
          static_cast<int32_t>(y1)};
}

void FillSpan(TargetSurface& target, Span s, uint32_t color) {
  if (s.empty()) return;
  for (int32_t y = s.y0; y < s.y1; ++y)
    std::fill(target.Row(y) + s.x0, target.Row(y) + s.x1, color);
}

// Eight indices per step: one 8-byte load instead of eight byte loads.
void Expand8To32Row(uint32_t* d, const uint8_t* s, int32_t w, const uint32_t* lut) {
  int32_t x = 0;
  for (; x + 8 <= w; x += 8) {
    uint64_t v;
    std::memcpy(&v, s + x, 8);
    d[x + 0] = lut[v & 0xFF];
    d[x + 1] = lut[(v >> 8) & 0xFF];
    d[x + 2] = lut[(v >> 16) & 0xFF];
    d[x + 3] = lut[(v >> 24) & 0xFF];
    d[x + 4] = lut[(v >> 32) & 0xFF];
    d[x + 5] = lut[(v >> 40) & 0xFF];
    d[x + 6] = lut[(v >> 48) & 0xFF];
    d[x + 7] = lut[v >> 56];
  }
  for (; x < w; ++x) d[x] = lut[s[x]];
}

void Expand24To32Row(uint32_t* d, const uint8_t* s, int32_t w) {
  for (int32_t x = 0; x < w; ++x, s += 3) d[x] = (s[2] << 16) | (s[1] << 8) | s[0];
}

}  // namespace

void FillView(TargetSurface& target, const ViewRect& view, uint32_t color) {
  FillSpan(target, Intersect(view, target.width, target.height), color);
}

void CopyStoreToTarget(const PixelStore& store, TargetSurface& target, const ViewRect& view,
                       uint32_t back_color) {
  const Span all = Intersect(view, target.width, target.height);
  if (all.empty()) return;
  const Span copy = {all.x0, all.y0, std::min(all.x1, store.width), std::min(all.y1, store.height)};
  // Beyond the store: the strip to the right of it and the band below it.
  FillSpan(target, {std::max(copy.x1, all.x0), all.y0, all.x1, all.y1}, back_color);
  FillSpan(target,
           {all.x0, std::max(copy.y1, all.y0), std::min(all.x1, std::max(copy.x1, all.x0)), all.y1},
           back_color);
  if (copy.empty()) return;
  const int32_t w = copy.x1 - copy.x0;
  if (store.bit_count == 8) {
    std::array<uint32_t, 256> lut;
    for (int i = 0; i < 256; ++i) lut[i] = store.colors[i].Rgb();
    for (int32_t y = copy.y0; y < copy.y1; ++y) {
      Expand8To32Row(target.Row(y) + copy.x0, store.Row(y) + copy.x0, w, lut.data());
    }
  } else {
    for (int32_t y = copy.y0; y < copy.y1; ++y) {
      Expand24To32Row(target.Row(y) + copy.x0, store.Row(y) + 3 * size_t(copy.x0), w);
    }
  }
}

void OverlayScene::PresentFrame(TargetSurface& target, const ViewRect& view) const {
  if (logical_palette && target.realize_palette) target.realize_palette(*logical_palette);
  if (!virtual_buffer.store) {
    FillView(target, view, back_color);
    return;
  }
  CopyStoreToTarget(*virtual_buffer.store, target, view, back_color);
}

}  // namespace zbx
