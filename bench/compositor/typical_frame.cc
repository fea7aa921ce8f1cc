#include "bench/compositor/typical_frame.h"

namespace zbx::bench {
namespace {

// A picture whose pixels are index 0 (transparent) outside an ellipse and varied inside it.
testing::BmpRecipe Sprite(int32_t w, int32_t h, uint32_t seed) {
  testing::BmpRecipe desc = testing::PatternBmp(w, h, 8, seed);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const double u = (x + 0.5) / w * 2 - 1, v = (y + 0.5) / h * 2 - 1;
      uint8_t& p = desc.pixels[y * w + x];
      p = u * u + v * v < 0.8 ? static_cast<uint8_t>(1 + p % 250) : 0;
    }
  }
  return desc;
}

}  // namespace

TypicalFrame MakeTypicalFrame() {
  TypicalFrame f;
  f.sheet = testing::PatternBmp(256, 640, 8, 1);
  for (RgbQuad& q : f.sheet.colors) q.reserved = 0;
  // Kanji sheet band (ten kanji side by side), ship, beam, blast, flash.
  f.pictures = {Sprite(350, 50, 2), Sprite(60, 50, 3), Sprite(7, 200, 4), Sprite(50, 40, 5),
                Sprite(32, 32, 6)};
  for (auto& p : f.pictures) p.colors = f.sheet.colors;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) f.map.push_back(static_cast<int16_t>(x + 8 * (8 + y % 4)));
  for (int i = 0; i < 10; ++i) {
    f.objects.push_back(
        {0, 25 * i + 10 + 37 * (i % 4), 300 - 20 * i - 13 * (i % 3), 32, 50, 35 * i, 0});
  }
  f.objects.push_back({1, 240, 320, 60, 50, 0, 0});  // ship
  f.objects.push_back({2, 266, 120, 7, 200, 0, 0});  // own beam
  f.objects.push_back({2, 90, 200, 7, 120, 0, 0});   // enemy beam
  f.objects.push_back({3, 120, 150, 50, 40, 0, 0});  // blast
  f.objects.push_back({4, 262, 300, 32, 32, 0, 0});  // firing flash
  f.objects.push_back({4, 400, 80, 32, 32, 0, 0});   // hit flash
  return f;
}

}  // namespace zbx::bench
