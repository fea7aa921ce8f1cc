#include <bit>
#include <cstring>

#include "overlay/compositor/present_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zbx::present_rows {
namespace {

static_assert(std::endian::native == std::endian::little,
              "a pair entry is two pixels in little-endian order");

uint16_t IndexPair(const uint8_t* s) {
  uint16_t pair;
  std::memcpy(&pair, s, sizeof pair);
  return pair;
}

#if defined(__SSE2__)
// Four pixels: two pair entries side by side in one 16-byte store.
inline void StoreFour(uint32_t* d, const uint64_t* pairs, const uint8_t* s) {
  const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pairs + IndexPair(s)));
  const __m128d both = _mm_loadh_pd(_mm_castsi128_pd(low),
                                    reinterpret_cast<const double*>(pairs + IndexPair(s + 2)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_castpd_si128(both));
}
#else
inline void StoreFour(uint32_t* d, const uint64_t* pairs, const uint8_t* s) {
  std::memcpy(d, pairs + IndexPair(s), 8);
  std::memcpy(d + 2, pairs + IndexPair(s + 2), 8);
}
#endif

}  // namespace

std::vector<uint64_t> BuildColorPairs(const ColorTable& colors) {
  std::vector<uint64_t> pairs(256 * 256);
  for (int right = 0; right < 256; ++right) {
    const uint64_t high = uint64_t{colors[right].Rgb()} << 32;
    uint64_t* row = pairs.data() + 256 * right;
    for (int left = 0; left < 256; ++left) row[left] = high | colors[left].Rgb();
  }
  return pairs;
}

// The index pairs are read straight from the source (16-bit loads), which measured faster
// than one 8-byte load taken apart with shifts.
void ExpandPairs(uint32_t* d, const uint8_t* s, int32_t w, const uint64_t* pairs,
                 const uint32_t* lut) {
  int32_t x = 0;
  for (; x + 16 <= w; x += 16) {
    StoreFour(d + x, pairs, s + x);
    StoreFour(d + x + 4, pairs, s + x + 4);
    StoreFour(d + x + 8, pairs, s + x + 8);
    StoreFour(d + x + 12, pairs, s + x + 12);
  }
  for (; x + 2 <= w; x += 2) std::memcpy(d + x, pairs + IndexPair(s + x), 8);
  if (x < w) d[x] = lut[s[x]];
}

}  // namespace zbx::present_rows
