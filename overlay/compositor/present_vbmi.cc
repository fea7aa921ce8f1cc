#include "overlay/compositor/present_rows.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>

namespace zbx::present_rows {
namespace {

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

}  // namespace

// 64 pixels per step: three byte-permute look-ups (blue, green, red), then interleaving into
// 32-bit pixels. Tails use masked loads and stores, so no byte past the row is touched.
ZBX_VBMI void ExpandRowsVbmi(const PixelStore& store, TargetSurface& target, int32_t x0, int32_t y0,
                             int32_t x1, int32_t y1, const uint32_t* lut) {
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

}  // namespace zbx::present_rows
#endif
