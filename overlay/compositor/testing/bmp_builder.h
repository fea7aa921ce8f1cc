#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "overlay/compositor/rgb_quad.h"

namespace zbx::testing {

// Describes a BMP file to write, including deliberately malformed headers.
struct BmpRecipe {
  int32_t width = 0;
  int32_t height = 0;
  int bit_count = 8;
  // Top row first: one index per pixel at 8 bits, blue-green-red at 24 bits.
  std::vector<uint8_t> pixels;
  ColorTable colors{};
  uint32_t clr_used =
      0;  // written as is; the table holds clr_used entries (256 for 0, at most 256)
  uint32_t clr_important = 0;
  uint32_t header_size = 40;
  uint32_t compression = 0;
  bool top_down = false;  // store a negative height
};

std::vector<uint8_t> BuildBmp(const BmpRecipe& desc);

// A desc whose pixels and colours come from a small generator seeded by `seed`; 8-bit pixels
// use indices below `index_limit` so that transparent indices occur often.
BmpRecipe PatternBmp(int32_t width, int32_t height, int bit_count, uint32_t seed,
                   int index_limit = 256);

// Writes bytes to a fresh file under the test's temporary directory and returns its path.
std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes);

}  // namespace zbx::testing
