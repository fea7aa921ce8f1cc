#pragma once

#include <array>
#include <cstdint>

namespace zbx {

// One colour-table entry as BMP files and the virtual buffer store it.
struct RgbQuad {
  uint8_t blue = 0;
  uint8_t green = 0;
  uint8_t red = 0;
  uint8_t reserved = 0;

  // 0x00RRGGBB, the form of a target surface's pixels.
  uint32_t Rgb() const { return (uint32_t{red} << 16) | (uint32_t{green} << 8) | blue; }
  bool operator==(const RgbQuad&) const = default;
};

using ColorTable = std::array<RgbQuad, 256>;

}  // namespace zbx
