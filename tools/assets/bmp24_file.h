#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zbx::assets {

// A 24-bit picture, 0x00RRGGBB per pixel, rows top-down.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// An uncompressed 24-bit BMP: 14-byte file header, 40-byte info header, no colour table,
// bottom-up rows of blue, green, red padded to 4 bytes.
std::vector<uint8_t> EncodeBmp24(const RgbImage& image);

// Reads back a plain 24-bit bottom-up BMP; false on anything else.
bool DecodeBmp24(const std::vector<uint8_t>& bytes, RgbImage* image);

}  // namespace zbx::assets
