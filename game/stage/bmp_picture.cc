#include "game/stage/bmp_picture.h"

#include <cstdlib>

namespace zbx {
namespace {

uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(std::span<const uint8_t> b, size_t at) { return b[at] | (b[at + 1] << 8); }

}  // namespace

std::optional<Surface> DecodeBmpPicture(std::span<const uint8_t> b) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  const uint32_t offset = U32(b, 10);
  const uint32_t header = U32(b, 14);
  const int32_t width = static_cast<int32_t>(U32(b, 18));
  const int32_t raw_height = static_cast<int32_t>(U32(b, 22));
  const uint16_t bits = U16(b, 28);
  const uint32_t compression = U32(b, 30);
  if (compression != 0 || (bits != 8 && bits != 24) || width <= 0 || width > 8192 ||
      raw_height == 0 || std::abs(raw_height) > 8192 || header < 40 || header > b.size()) {
    return std::nullopt;
  }
  const int height = std::abs(raw_height);
  const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  if (offset > b.size() || b.size() - offset < stride * height) return std::nullopt;
  uint32_t palette[256] = {};
  if (bits == 8) {
    const size_t table = 14 + header;
    uint32_t colors = U32(b, 46);
    if (colors == 0 || colors > 256) colors = 256;
    if (table + 4 * colors > offset) return std::nullopt;
    for (uint32_t i = 0; i < colors; ++i) {
      const size_t at = table + 4 * i;
      palette[i] = (b[at + 2] << 16) | (b[at + 1] << 8) | b[at];
    }
  }
  Surface s(width, height);
  for (int y = 0; y < height; ++y) {
    const size_t row = offset + stride * (raw_height > 0 ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      if (bits == 8) {
        s.SetPixel(x, y, palette[b[row + x]]);
      } else {
        const size_t at = row + 3 * static_cast<size_t>(x);
        s.SetPixel(x, y, (b[at + 2] << 16) | (b[at + 1] << 8) | b[at]);
      }
    }
  }
  return s;
}

}  // namespace zbx
