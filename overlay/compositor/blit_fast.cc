// Row kernels of BlitRect. Both images are stored bottom-up, so walking down the picture steps
// both pointers back by their strides; each kernel does whole rectangles to keep calls per chip,
// not per row.
#include <cstring>

#include "overlay/compositor/blit_rect.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zbx {
namespace {

struct Rows {
  uint8_t* dst;
  ptrdiff_t dst_step;
  const uint8_t* src;
  ptrdiff_t src_step;
  int32_t h;
};

void CopyRows(Rows r, size_t bytes) {
  if (bytes == 32) {  // a whole chip row of an 8-bit sheet: two vector moves, no call
    for (int32_t i = 0; i < r.h; ++i, r.dst += r.dst_step, r.src += r.src_step) {
      std::memcpy(r.dst, r.src, 32);
    }
    return;
  }
  for (int32_t i = 0; i < r.h; ++i, r.dst += r.dst_step, r.src += r.src_step) {
    std::memcpy(r.dst, r.src, bytes);
  }
}

void KeyRow8Scalar(uint8_t* d, const uint8_t* s, int32_t from, int32_t to, uint8_t key) {
  for (int32_t x = from; x < to; ++x) {
    if (s[x] != key) d[x] = s[x];
  }
}

#if defined(__SSE2__)
// Keeps d where s equals the key, else takes s. Applying it twice to the same bytes gives the
// same result, so a row's tail may overlap the last whole block.
inline void KeyBlock16(uint8_t* d, const uint8_t* s, __m128i key) {
  const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  const __m128i m = _mm_cmpeq_epi8(sv, key);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                   _mm_or_si128(_mm_and_si128(m, dv), _mm_andnot_si128(m, sv)));
}
#endif

void KeyRows8(Rows r, int32_t w, uint8_t key) {
#if defined(__SSE2__)
  if (w >= 16) {
    const __m128i k = _mm_set1_epi8(static_cast<char>(key));
    for (int32_t i = 0; i < r.h; ++i, r.dst += r.dst_step, r.src += r.src_step) {
      int32_t x = 0;
      for (; x + 16 <= w; x += 16) KeyBlock16(r.dst + x, r.src + x, k);
      if (x < w) KeyBlock16(r.dst + w - 16, r.src + w - 16, k);
    }
    return;
  }
#endif
  for (int32_t i = 0; i < r.h; ++i, r.dst += r.dst_step, r.src += r.src_step) {
    KeyRow8Scalar(r.dst, r.src, 0, w, key);
  }
}

void Expand8To24Rows(Rows r, int32_t w, const ColorTable& colors, int32_t key) {
  for (int32_t i = 0; i < r.h; ++i, r.dst += r.dst_step, r.src += r.src_step) {
    uint8_t* d = r.dst;
    for (int32_t x = 0; x < w; ++x, d += 3) {
      const uint8_t index = r.src[x];
      if (index == key) continue;
      const RgbQuad& q = colors[index];
      d[0] = q.blue;
      d[1] = q.green;
      d[2] = q.red;
    }
  }
}

void KeyRows24(Rows r, int32_t w, int32_t key) {
  for (int32_t i = 0; i < r.h; ++i, r.dst += r.dst_step, r.src += r.src_step) {
    const uint8_t* s = r.src;
    uint8_t* d = r.dst;
    for (int32_t x = 0; x < w; ++x, s += 3, d += 3) {
      if (((s[2] << 16) | (s[1] << 8) | s[0]) == key) continue;
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
    }
  }
}

}  // namespace

bool BlitRect(PixelStore& buffer, int32_t dx, int32_t dy, int32_t w, int32_t h,
              const BitmapFile& source, int32_t sx, int32_t sy, bool transparent,
              int32_t transparent_value) {
  const BmpLayout* layout = source.layout();
  if (layout == nullptr) return true;
  const int source_bytes = layout->bit_count / 8;
  const int buffer_bytes = buffer.bit_count / 8;
  if (source_bytes == 3 && buffer_bytes == 1) return false;
  const BlitClip c =
      ClipBlit(buffer.width, buffer.height, layout->width, layout->height, dx, dy, w, h, sx, sy);
  if (c.empty()) return true;
  const Rows rows{buffer.Row(c.dy) + static_cast<size_t>(c.dx) * buffer_bytes,
                  -static_cast<ptrdiff_t>(buffer.stride),
                  source.ImageRow(c.sy) + static_cast<size_t>(c.sx) * source_bytes,
                  -static_cast<ptrdiff_t>(layout->stride), c.h};
  if (source_bytes == 1 && buffer_bytes == 3) {
    const int32_t key =
        transparent && transparent_value >= 0 && transparent_value < 256 ? transparent_value : -1;
    Expand8To24Rows(rows, c.w, layout->colors, key);
    return true;
  }
  const int32_t key_limit = source_bytes == 1 ? 0xFF : 0xFFFFFF;
  if (!transparent || transparent_value < 0 || transparent_value > key_limit) {
    CopyRows(rows, static_cast<size_t>(c.w) * source_bytes);
  } else if (source_bytes == 1) {
    KeyRows8(rows, c.w, static_cast<uint8_t>(transparent_value));
  } else {
    KeyRows24(rows, c.w, transparent_value);
  }
  return true;
}

}  // namespace zbx
