#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zbx {

// An 8-bit indexed picture, rows top-down in memory; written bottom-up as BMP files are.
struct Indexed8Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;                // width * height, top row first
  std::array<uint32_t, 256> palette{};        // 0x00RRGGBB

  uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Indexed8Image MakeIndexed8Image(int width, int height, const std::array<uint32_t, 256>& palette);

// The bytes of an uncompressed 8-bit BMP: 14-byte file header, 40-byte info header,
// a 256-entry colour table, bottom-up rows padded to 4 bytes.
std::vector<uint8_t> EncodeBmp8(const Indexed8Image& image);

// Reads back what EncodeBmp8 writes (and any plain 8-bit bottom-up BMP); false on anything else.
bool DecodeBmp8(const std::vector<uint8_t>& bytes, Indexed8Image* image);

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes);

}  // namespace zbx
