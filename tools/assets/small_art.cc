#include <cmath>

#include "tools/assets/draw_util.h"
#include "tools/assets/field_art.h"
#include "tools/assets/form_art.h"

namespace zbx::assets {

Canvas DrawSaucer() {
  Canvas c(60, 50);
  const Color line = Hex(0x2A1E5A);
  // Three little thruster lights under the disc.
  for (float lx : {20.0f, 30.0f, 40.0f})
    OutlinedColor(
        c, [=](float x, float y) { return EllipseSdf(x, y, lx, 36.5f, 2.6f, 2.2f); }, Hex(0xFFF07A),
        Hex(0x2A1E5A), 0.9f);
  // Glass dome with a little green pilot.
  OutlinedColor(
      c, [](float x, float y) { return std::max(EllipseSdf(x, y, 30, 20, 12, 13), y - 22); },
      Hex(0xB8F4FF), line, 1.3f);
  OutlinedColor(
      c, [](float x, float y) { return CircleSdf(x, y, 30, 15, 5.5f); }, Hex(0x7AE86A),
      Hex(0x1E6A2A), 1.0f);
  for (float ex : {28.0f, 32.0f}) {
    c.FillColor([=](float x, float y) { return CircleSdf(x, y, ex, 14.5f, 1.5f); }, Hex(0xFFFFFF));
    c.FillColor([=](float x, float y) { return CircleSdf(x, y, ex + 0.3f, 14.8f, 0.8f); },
                Hex(0x101010));
  }
  c.FillColor([](float x, float y) { return SegmentSdf(x, y, 28, 6, 26, 2, 0.6f); }, Hex(0x1E6A2A));
  c.FillColor([](float x, float y) { return CircleSdf(x, y, 26, 2.2f, 1.4f); }, Hex(0xFF6A8A));
  c.FillColor([](float x, float y) { return EllipseSdf(x, y, 24.5f, 12, 2.2f, 4); },
              Hex(0xFFFFFF, 0.7f));
  // Disc.
  OutlinedColor(
      c, [](float x, float y) { return EllipseSdf(x, y, 30, 27, 28, 8.5f); }, Hex(0xFF8AC8), line,
      1.4f);
  c.Fill([](float x, float y) { return EllipseSdf(x, y, 30, 25.5f, 25, 5); },
         [](float x, float) { return Mix(Hex(0xFFD8F0), Hex(0xE85AA8), Clamp01((x - 12) / 40)); });
  c.FillColor(
      [](float x, float y) { return std::max(EllipseSdf(x, y, 30, 27, 26.6f, 7.1f), 29.5f - y); },
      Hex(0xC83A8A));
  // Lights around the rim.
  const Color lights[] = {Hex(0xFFF05A), Hex(0x5AF0FF), Hex(0x7AFF6A), Hex(0xFFF05A),
                          Hex(0x5AF0FF)};
  for (int i = 0; i < 5; ++i) {
    const float lx = 12 + i * 9.0f,
                ly = 28.5f + (i == 0 || i == 4 ? -1.0f : (i == 2 ? 1.2f : 0.5f));
    OutlinedColor(
        c, [=](float x, float y) { return CircleSdf(x, y, lx, ly, 2.2f); }, lights[i], line, 0.8f);
  }
  return c;
}

Canvas DrawLockedPointer() {
  Canvas c(32, 32);
  // A "not now" sign: red ring with a bar, outlined in white so it shows on any ground.
  auto ring = [](float x, float y) { return std::abs(CircleSdf(x, y, 16, 16, 11)) - 2.6f; };
  auto bar = [](float x, float y) {
    return std::max(SegmentSdf(x, y, 8.5f, 8.5f, 23.5f, 23.5f, 2.4f), CircleSdf(x, y, 16, 16, 11));
  };
  auto sign = [&](float x, float y) { return std::min(ring(x, y), bar(x, y)); };
  c.FillColor([&](float x, float y) { return sign(x, y) - 1.6f; }, Hex(0xFFFFFF));
  c.FillColor(sign, Hex(0xE8202C));
  return c;
}

Canvas DrawAboutIcon() {
  Canvas c(32, 32);
  c.Fill([](float x, float y) { return RoundBoxSdf(x, y, 0, 0, 32, 32, 5); },
         [](float x, float y) { return Mix(Hex(0x2A3A9A), Hex(0x0A1040), Clamp01((x + y) / 64)); });
  Twinkle(c, 6, 7, 3, Hex(0xFFFFFF));
  Twinkle(c, 27, 5, 2.2f, Hex(0xFFF0A0));
  c.FillColor([](float x, float y) { return CircleSdf(x, y, 25, 14, 0.9f); }, Hex(0xFFFFFF));
  DrawShip(c, 1, 6.5f, 0.5f, ShipLook::kNormal);
  return c;
}

Canvas DrawNamePlate() {
  Canvas c(126, 40, Hex(0xFFD23C));
  // Gold frame like the plate's place on the medal, deep blue enamel inside.
  c.Fill([](float x, float y) { return RoundBoxSdf(x, y, 0, 0, 126, 40, 3); },
         [](float, float y) { return Mix(Hex(0xFFF0A0), Hex(0xC88A10), y / 40); });
  c.Fill([](float x, float y) { return RoundBoxSdf(x, y, 3, 3, 123, 37, 2); },
         [](float, float y) { return Mix(Hex(0x2A3AB0), Hex(0x121C6A), y / 40); });
  c.FillColor([](float x, float y) { return RoundBoxSdf(x, y, 5, 5, 121, 7, 1); },
              Hex(0xFFFFFF, 0.18f));
  Twinkle(c, 9, 20, 3, Hex(0xFFE07A));
  Twinkle(c, 117, 20, 3, Hex(0xFFE07A));
  return c;
}

}  // namespace zbx::assets
