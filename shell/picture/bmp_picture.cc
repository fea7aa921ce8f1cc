#include "shell/picture/bmp_picture.h"

#include <cstdlib>

#include "shell/resources/resources.h"

namespace zbx {

namespace {

uint32_t Le(std::span<const uint8_t> b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
  return v;
}

}  // namespace

std::optional<Surface> DecodeBmpPicture(std::span<const uint8_t> b) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  const uint32_t offset = Le(b, 10, 4);
  const uint32_t header = Le(b, 14, 4);
  const int32_t width = static_cast<int32_t>(Le(b, 18, 4));
  const int32_t raw_height = static_cast<int32_t>(Le(b, 22, 4));
  const uint32_t bits = Le(b, 28, 2);
  const uint32_t compression = Le(b, 30, 4);
  if (header < 40 || width <= 0 || raw_height == 0 || raw_height == INT32_MIN) return std::nullopt;
  if (compression != 0 || (bits != 8 && bits != 24 && bits != 32)) return std::nullopt;
  const int32_t height = std::abs(raw_height);
  if (width > 8192 || height > 8192) return std::nullopt;
  uint32_t colors = 0;
  if (bits == 8) {
    colors = Le(b, 46, 4);
    if (colors == 0 || colors > 256) colors = 256;
    if (14 + static_cast<size_t>(header) + 4 * colors > b.size()) return std::nullopt;
  }
  const size_t stride = (static_cast<size_t>(width) * bits / 8 + 3) & ~size_t{3};
  if (offset > b.size() || b.size() - offset < stride * static_cast<size_t>(height))
    return std::nullopt;
  Surface s(width, height);
  for (int32_t row = 0; row < height; ++row) {
    const int32_t y = raw_height > 0 ? height - 1 - row : row;
    const size_t line = offset + stride * static_cast<size_t>(row);
    for (int32_t x = 0; x < width; ++x) {
      uint32_t pixel = 0;
      if (bits == 8) {
        const uint32_t index = b[line + static_cast<size_t>(x)];
        if (index < colors) pixel = Le(b, 14 + header + 4 * index, 3);
      } else {
        pixel = Le(b, line + static_cast<size_t>(x) * (bits / 8), 3);
      }
      s.SetPixel(x, y, pixel);
    }
  }
  return s;
}

Surface LoadResourcePicture(int id) {
  const auto bytes = FindResource(kBitmapResource, id);
  if (!bytes) return {};
  return DecodeBmpPicture(*bytes).value_or(Surface());
}

}  // namespace zbx
