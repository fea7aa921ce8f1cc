#include "overlay/compositor/testing/scene_fixture.h"

namespace zbx::testing {

BmpRecipe ChipSheetSpec(int bit_count) {
  BmpRecipe desc;
  desc.width = 128;
  desc.height = 64;
  desc.bit_count = bit_count;
  desc.colors = GreyRampColorTable();
  const int bytes = bit_count / 8;
  desc.pixels.resize(128 * 64 * bytes);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 128; ++x) {
      const int chip = (y / 32) * 4 + x / 32;
      const auto v = static_cast<uint8_t>(ChipPixel(chip, x % 32));
      for (int b = 0; b < bytes; ++b) desc.pixels[(y * 128 + x) * bytes + b] = v;
    }
  }
  return desc;
}

SceneFixture::SceneFixture(int16_t width, int16_t height, int16_t bits) {
  scene.xVirtualBuffer = width;
  scene.yVirtualBuffer = height;
  scene.ColorBitsOfVirtualBuffer = bits;
  scene.LoadBGBitmapBlock(BuildBmp(ChipSheetSpec()));
}

uint32_t SceneFixture::Pixel24(int32_t x, int32_t y) const {
  const uint8_t* p = scene.virtual_buffer.store->Row(y) + 3 * x;
  return (p[2] << 16) | (p[1] << 8) | p[0];
}

}  // namespace zbx::testing
