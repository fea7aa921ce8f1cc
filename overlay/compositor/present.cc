#include "overlay/compositor/present.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// One table look-up per pixel, for processors without byte permutes.
void Expand8To32Row(uint32_t* d, const uint8_t* s, int32_t w, const uint32_t* lut) {
  for (int32_t x = 0; x < w; ++x) d[x] = lut[s[x]];
}

#if defined(__x86_64__)
#define ZBX_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// The colour table split into blue, green and red byte planes, each 256 bytes in four vectors.
struct ColorPlanes {
  __m512i plane[3][4];
};

ZBX_VBMI ColorPlanes MakePlanes(const uint32_t* lut) {
  alignas(64) uint8_t bytes[3][256];
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) bytes[c][i] = static_cast<uint8_t>(lut[i] >> (8 * c));
  }
  ColorPlanes p;
  for (int c = 0; c < 3; ++c) {
    for (int q = 0; q < 4; ++q) p.plane[c][q] = _mm512_load_si512(bytes[c] + 64 * q);
  }
  return p;
}

ZBX_VBMI inline __m512i LookUp(const __m512i (&plane)[4], __m512i index, __mmask64 high) {
  const __m512i low_half = _mm512_permutex2var_epi8(plane[0], index, plane[1]);
  const __m512i high_half = _mm512_permutex2var_epi8(plane[2], index, plane[3]);
  return _mm512_mask_blend_epi8(high, low_half, high_half);
}

// Order of indices that makes the in-lane unpacks below come out as consecutive pixels:
// position 16l + 4k + i of the unpacked vectors holds pixel 16k + 4l + i.
ZBX_VBMI __m512i UnpackOrder() {
  alignas(64) uint8_t order[64];
  for (int q = 0; q < 64; ++q) {
    order[q] = static_cast<uint8_t>(16 * ((q % 16) / 4) + 4 * (q / 16) + q % 4);
  }
  return _mm512_load_si512(order);
}

// 64 pixels per step: three byte-permute look-ups (blue, green, red), then interleaving into
// 32-bit pixels. Tails use masked loads and stores, so no byte past the row is touched.
ZBX_VBMI void Expand8To32RowsVbmi(const PixelStore& store, TargetSurface& target, int32_t x0,
                                  int32_t y0, int32_t x1, int32_t y1, const uint32_t* lut) {
  const ColorPlanes p = MakePlanes(lut);
  const __m512i order = UnpackOrder();
  const __m512i zero = _mm512_setzero_si512();
  const int32_t w = x1 - x0;
  for (int32_t y = y0; y < y1; ++y) {
    const uint8_t* s = store.Row(y) + x0;
    uint32_t* d = target.Row(y) + x0;
    for (int32_t x = 0; x < w; x += 64) {
      const int32_t n = std::min(64, w - x);
      const __mmask64 in = n == 64 ? ~__mmask64{0} : (__mmask64{1} << n) - 1;
      const __m512i raw = _mm512_maskz_loadu_epi8(in, s + x);
      const __m512i index = _mm512_maskz_permutexvar_epi8(~__mmask64{0}, order, raw);
      const __mmask64 high = _mm512_movepi8_mask(index);
      const __m512i b = LookUp(p.plane[0], index, high);
      const __m512i g = LookUp(p.plane[1], index, high);
      const __m512i r = LookUp(p.plane[2], index, high);
      const __m512i bg_lo = _mm512_unpacklo_epi8(b, g);
      const __m512i bg_hi = _mm512_unpackhi_epi8(b, g);
      const __m512i r_lo = _mm512_unpacklo_epi8(r, zero);
      const __m512i r_hi = _mm512_unpackhi_epi8(r, zero);
      const __m512i out[4] = {
          _mm512_unpacklo_epi16(bg_lo, r_lo), _mm512_unpackhi_epi16(bg_lo, r_lo),
          _mm512_unpacklo_epi16(bg_hi, r_hi), _mm512_unpackhi_epi16(bg_hi, r_hi)};
      for (int k = 0; k < 4; ++k) {
        const int32_t left = n - 16 * k;
        if (left <= 0) break;
        const auto m = static_cast<__mmask16>(left >= 16 ? 0xFFFF : (1u << left) - 1);
        _mm512_mask_storeu_epi32(d + x + 16 * k, m, out[k]);
      }
    }
  }
}

bool HasVbmi() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vbmi");
  return has;
}
#endif

void Expand24To32Row(uint32_t* d, const uint8_t* s, int32_t w) {
  for (int32_t x = 0; x < w; ++x, s += 3) d[x] = (s[2] << 16) | (s[1] << 8) | s[0];
}

}  // namespace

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
  const int32_t w = copy.x1 - copy.x0;
  if (store.bit_count == 8) {
    std::array<uint32_t, 256> lut;
    for (int i = 0; i < 256; ++i) lut[i] = store.colors[i].Rgb();
#if defined(__x86_64__)
    if (path == PresentPath::kFastest && HasVbmi()) {
      Expand8To32RowsVbmi(store, target, copy.x0, copy.y0, copy.x1, copy.y1, lut.data());
      return;
    }
#endif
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
