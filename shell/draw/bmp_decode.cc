#include "shell/draw/bmp_decode.h"

#include <cstdlib>

namespace zbx {
namespace {

uint32_t U32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::optional<Surface> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<Surface> DecodeBmp(const uint8_t* data, size_t size, std::string* error) {
  constexpr int kMaxSide = 16384;
  if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return Fail(error, "not a bitmap");
  const uint32_t bits_offset = U32(data + 10);
  const uint32_t header_size = U32(data + 14);
  if (header_size < 12 || 14 + static_cast<size_t>(header_size) > size)
    return Fail(error, "bad header");
  int64_t width = 0, height = 0;
  int bpp = 0;
  uint32_t compression = 0, colors_used = 0;
  int palette_entry = 4;
  if (header_size == 12) {
    width = U16(data + 18);
    height = static_cast<int16_t>(U16(data + 20));
    bpp = U16(data + 24);
    palette_entry = 3;
  } else {
    if (header_size < 40) return Fail(error, "bad header");
    width = static_cast<int32_t>(U32(data + 18));
    height = static_cast<int32_t>(U32(data + 22));
    bpp = U16(data + 28);
    compression = U32(data + 30);
    colors_used = U32(data + 46);
  }
  const bool top_down = height < 0;
  height = std::llabs(height);
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    return Fail(error, "bad size");
  if (compression != 0 && !(compression == 3 && (bpp == 32 || bpp == 16)))
    return Fail(error, "compressed bitmaps are not supported");
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
    return Fail(error, "unsupported depth");

  uint32_t palette[256] = {};
  if (bpp <= 8) {
    const uint32_t max_colors = 1u << bpp;
    const uint32_t n = colors_used == 0 || colors_used > max_colors ? max_colors : colors_used;
    const size_t pal_at = 14 + static_cast<size_t>(header_size);
    if (pal_at + static_cast<size_t>(n) * palette_entry > size) return Fail(error, "short palette");
    for (uint32_t i = 0; i < n; ++i) {
      const uint8_t* e = data + pal_at + static_cast<size_t>(i) * palette_entry;
      palette[i] = (e[2] << 16) | (e[1] << 8) | e[0];
    }
  }
  const size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
  if (bits_offset > size || stride * static_cast<size_t>(height) > size - bits_offset)
    return Fail(error, "short pixel data");

  Surface out(static_cast<int>(width), static_cast<int>(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* row =
        data + bits_offset + stride * static_cast<size_t>(top_down ? y : height - 1 - y);
    uint32_t* dst = out.Row(y);
    for (int x = 0; x < width; ++x) {
      switch (bpp) {
        case 1: dst[x] = palette[(row[x / 8] >> (7 - x % 8)) & 1]; break;
        case 4: dst[x] = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 15]; break;
        case 8: dst[x] = palette[row[x]]; break;
        case 24: dst[x] = (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x]; break;
        case 32: dst[x] = U32(row + 4 * x) & 0xFFFFFF; break;
      }
    }
  }
  return out;
}

}  // namespace zbx
