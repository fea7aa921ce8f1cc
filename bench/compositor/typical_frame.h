#pragma once

#include <cstdint>
#include <vector>

#include "overlay/compositor/testing/bmp_builder.h"

namespace zbx::bench {

// One object of the frame: which picture, where it goes, which part of the picture it shows.
struct FrameObject {
  int picture;
  int32_t x, y, w, h, src_x, src_y;
};

// The play field as the game draws it: a 640 x 480 8-bit buffer viewed through 544 x 384, one
// looping opaque 8 x 8 layer of 32 x 32 chips from a 256 x 640 sheet, scrolled so chips are
// cut at every edge, and sixteen transparent objects (ten 32 x 50 kanji, a 60 x 50 ship, thin
// 7-pixel beams, a 50 x 40 blast, flashes) with index 0 as their transparent colour.
struct TypicalFrame {
  static constexpr int32_t kBufferWidth = 640, kBufferHeight = 480;
  static constexpr int32_t kViewWidth = 544, kViewHeight = 384;
  testing::BmpRecipe sheet;
  std::vector<testing::BmpRecipe> pictures;  // object bitmaps by slot
  std::vector<int16_t> map;                // 8 x 8 chip numbers
  int32_t scroll_x = 300, scroll_y = 17;
  std::vector<FrameObject> objects;
};

TypicalFrame MakeTypicalFrame();

}  // namespace zbx::bench
