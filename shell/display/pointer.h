#pragma once

#include <cstdint>
#include <vector>

namespace zbx {

enum class PointerShape { kDefault, kHourglass, kCustom };

// A custom pointer: 0xAARRGGBB pixels (alpha 0 = transparent), with its hot spot.
struct PointerImage {
  int width = 0;
  int height = 0;
  int hot_x = 0;
  int hot_y = 0;
  std::vector<uint32_t> argb;
  bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace zbx
