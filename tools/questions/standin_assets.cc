#include "tools/questions/standin_assets.h"

namespace zbx {

namespace {

std::array<uint32_t, 256> StandInPalette() {
  std::array<uint32_t, 256> p{};
  int i = 1;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) p[i++] = (r * 51u << 16) | (g * 51u << 8) | (b * 51u);
  for (int k = 0; i < 256; ++i, ++k) {
    const uint32_t v = static_cast<uint32_t>(k * 255 / 38);
    p[i] = (v << 16) | (v << 8) | v;
  }
  return p;
}

void Box(Indexed8Image* img, int x0, int y0, int w, int h, uint8_t c) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) img->At(x, y) = c;
}

}  // namespace

Indexed8Image MakeStandInPalettePicture() {
  Indexed8Image img = MakeIndexed8Image(16, 16, StandInPalette());
  for (int i = 0; i < 256; ++i) img.At(i % 16, i / 16) = static_cast<uint8_t>(i);
  return img;
}

Indexed8Image MakeStandInEffects() {
  Indexed8Image img = MakeIndexed8Image(245, 50, StandInPalette());
  const uint8_t grey = 1 + 36 * 2 + 6 * 2 + 2, orange = 1 + 36 * 5 + 6 * 3,
                yellow = 1 + 36 * 5 + 6 * 5;
  Box(&img, 4, 30, 24, 16, grey);                                           // wreck
  Box(&img, 40, 4, 24, 16, orange);                                         // hit flash / explosion
  Box(&img, 75, 4, 24, 16, yellow);                                         // firing flash
  for (int t = 0; t < 4; ++t) Box(&img, 105 + 35 * t + 10, 8, 8, 8, grey);  // drifting tiles
  return img;
}

}  // namespace zbx
