#include "overlay/compositor/present.h"

#include <algorithm>
#include <array>
#include <new>

#include "overlay/compositor/overlay_scene.h"
#include "overlay/compositor/present_rows.h"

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

void ExpandPlain(uint32_t* d, const uint8_t* s, int32_t w, const uint32_t* lut) {
  for (int32_t x = 0; x < w; ++x) d[x] = lut[s[x]];
}

void Expand24To32Row(uint32_t* d, const uint8_t* s, int32_t w) {
  for (int32_t x = 0; x < w; ++x, s += 3) d[x] = (s[2] << 16) | (s[1] << 8) | s[0];
}

// The path a request ends up on: kFastest resolved, and anything unavailable stepped down.
PresentPath Resolve(PresentPath path, const PixelStore& store) {
  if (path == PresentPath::kFastest) path = FastestPresentPath();
  if (path == PresentPath::kVbmi && !CanPresentWith(path)) path = PresentPath::kPortable;
  if (path == PresentPath::kPortable && store.color_pairs.empty()) path = PresentPath::kPlain;
  return path;
}

void Expand8To32(const PixelStore& store, TargetSurface& target, const Span& copy,
                 PresentPath path) {
  std::array<uint32_t, 256> lut;
  for (int i = 0; i < 256; ++i) lut[i] = store.colors[i].Rgb();
  const int32_t w = copy.x1 - copy.x0;
  switch (Resolve(path, store)) {
#if defined(__x86_64__)
    case PresentPath::kVbmi:
      present_rows::ExpandRowsVbmi(store, target, copy.x0, copy.y0, copy.x1, copy.y1, lut.data());
      return;
#endif
    case PresentPath::kPortable:
      for (int32_t y = copy.y0; y < copy.y1; ++y) {
        present_rows::ExpandPairs(target.Row(y) + copy.x0, store.Row(y) + copy.x0, w,
                                  store.color_pairs.data(), lut.data());
      }
      return;
    default:
      for (int32_t y = copy.y0; y < copy.y1; ++y)
        ExpandPlain(target.Row(y) + copy.x0, store.Row(y) + copy.x0, w, lut.data());
      return;
  }
}

}  // namespace

bool CanPresentWith(PresentPath path) {
#if defined(__x86_64__)
  if (path == PresentPath::kVbmi) return present_rows::HasVbmi();
#else
  if (path == PresentPath::kVbmi) return false;
#endif
  return true;
}

PresentPath FastestPresentPath() {
  return CanPresentWith(PresentPath::kVbmi) ? PresentPath::kVbmi : PresentPath::kPortable;
}

const char* PresentPathName(PresentPath path) {
  switch (path) {
    case PresentPath::kVbmi:
      return "vbmi";
    case PresentPath::kPortable:
      return "portable";
    case PresentPath::kPlain:
      return "plain";
    default:
      return "fastest";
  }
}

void PrepareColorPairs(PixelStore& store) {
  if (store.bit_count != 8) return;
  try {
    store.color_pairs = present_rows::BuildColorPairs(store.colors);
  } catch (const std::bad_alloc&) {
    store.color_pairs.clear();  // the plain loop does without
  }
}

void FillView(TargetSurface& target, const ViewRect& view, uint32_t color) {
  FillSpan(target, Intersect(view, target.width, target.height), color);
}

void CopyStoreToTarget(const PixelStore& store, TargetSurface& target, const ViewRect& view,
                       uint32_t back_color, PresentPath path) {
  const Span all = Intersect(view, target.width, target.height);
  if (all.empty()) return;
  const Span copy = {all.x0, all.y0, std::min(all.x1, store.width), std::min(all.y1, store.height)};
  // Beyond the store: the strip to the right of it and the band below it.
  FillSpan(target, {std::max(copy.x1, all.x0), all.y0, all.x1, all.y1}, back_color);
  FillSpan(target,
           {all.x0, std::max(copy.y1, all.y0), std::min(all.x1, std::max(copy.x1, all.x0)), all.y1},
           back_color);
  if (copy.empty()) return;
  if (store.bit_count == 8) {
    Expand8To32(store, target, copy, path);
    return;
  }
  for (int32_t y = copy.y0; y < copy.y1; ++y) {
    Expand24To32Row(target.Row(y) + copy.x0, store.Row(y) + 3 * size_t(copy.x0), copy.x1 - copy.x0);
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
