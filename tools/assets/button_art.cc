#include <cmath>

#include "tools/assets/draw_util.h"
#include "tools/assets/form_art.h"
#include "tools/assets/noise.h"
#include "tools/assets/text_raster.h"

namespace zbx::assets {
namespace {

void Bevel(Canvas& c, int x0, int y0, int w, int h, Color light, Color dark) {
  for (int x = x0; x < x0 + w; ++x) {
    c.Set(x, y0, light);
    c.Set(x, y0 + h - 1, dark);
  }
  for (int y = y0; y < y0 + h; ++y) {
    c.Set(x0, y, light);
    c.Set(x0 + w - 1, y, dark);
  }
}

// One 64 x 24 face at x0; pressed faces are darker with the bevel turned round.
void Face(Canvas& c, int x0, bool pressed) {
  const Color top = pressed ? Hex(0xB8C2D8) : Hex(0xF2F5FC);
  const Color bottom = pressed ? Hex(0x98A2BC) : Hex(0xC4CCDE);
  for (int y = 0; y < 24; ++y)
    for (int x = x0; x < x0 + 64; ++x) c.Set(x, y, Mix(top, bottom, y / 23.0f));
  Bevel(c, x0, 0, 64, 24, Hex(0x404858), Hex(0x404858));
  if (pressed) {
    Bevel(c, x0 + 1, 1, 62, 22, Hex(0x707890), Hex(0xFFFFFF));
  } else {
    Bevel(c, x0 + 1, 1, 62, 22, Hex(0xFFFFFF), Hex(0x808898));
  }
  // Small rivets either side of the lamp.
  for (int rx : {5, 58}) {
    c.FillColor([=](float x, float y) { return CircleSdf(x, y, x0 + rx + 0.5f, 12.5f, 1.6f); },
                Hex(0x8890A8));
    c.Set(x0 + rx, 12, Hex(0xFFFFFF));
  }
}

// The lamp fills its whole 40 x 15 box (a dark bezel at the edge), so the lit lamp copied onto an
// unlit face fits exactly.
void Lamp(Canvas& c, int x0, bool lit) {
  const float l = x0 + kLampX, t = kLampY, r = l + kLampW, b = t + kLampH;
  for (int y = kLampY; y < kLampY + kLampH; ++y)
    for (int x = x0 + kLampX; x < x0 + kLampX + kLampW; ++x) c.Set(x, y, Hex(0x3A4050));
  const Color centre = lit ? Hex(0xC8FFB0) : Hex(0xFFFFFF);
  const Color edge = lit ? Hex(0x18B428) : Hex(0xC8CCD8);
  c.Fill([=](float x, float y) { return RoundBoxSdf(x, y, l + 1, t + 1, r - 1, b - 1, 5.5f); },
         [=](float x, float y) {
           const float d = Length((x - (l + r) / 2) / 20, (y - (t + b) / 2) / 7.5f);
           return Mix(centre, edge, Clamp01(d));
         });
  c.FillColor(
      [=](float x, float y) { return RoundBoxSdf(x, y, l + 5, t + 2.5f, r - 5, t + 5.5f, 1.5f); },
      Hex(0xFFFFFF, lit ? 0.75f : 0.9f));
}

void Marble(Canvas& c, int x0) {
  for (int y = 0; y < 26; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float n = PeriodicFbm(x / 16.0f, y / 13.0f, 4, 2, 4, 71);
      const float vein = std::abs(std::sin((x * 0.09f + y * 0.16f + n * 5.0f)));
      Color col = Mix(Hex(0xF0F0F4), Hex(0xD2D4DC), n);
      col = Mix(col, Hex(0xA8AAB8), Clamp01(1 - vein * 9) * 0.55f);
      c.Set(x0 + x, y, col);
    }
  }
}

}  // namespace

Canvas DrawButtonStrip() {
  Canvas c(192, 26, Hex(0xC0C0C0));
  Face(c, 0, false);
  Lamp(c, 0, false);
  Face(c, 64, true);
  Lamp(c, 64, true);
  Marble(c, 128);
  return c;
}

Canvas DrawHelpButton() {
  Canvas c(100, 45);
  c.Paint([](float, float y) { return Mix(Hex(0xF4F6FC), Hex(0xC8CEDC), y / 45); });
  // The game draws the outer border over rows and columns 0 and 99 / 44.
  // Question mark badge.
  OutlinedColor(
      c, [](float x, float y) { return CircleSdf(x, y, 19, 22.5f, 14); }, Hex(0x2A7AE8),
      Hex(0x123A8A), 1.5f);
  c.FillColor([](float x, float y) { return EllipseSdf(x, y, 15, 16, 6, 3.5f); },
              Hex(0xFFFFFF, 0.35f));
  const TextMask q = RenderText("?", "IPAGothic", 26, true);
  const InkBox qb = InkBounds(q);
  DrawText(c, q, 19 - (qb.left + qb.right) / 2, 23 - (qb.top + qb.bottom) / 2, Hex(0xFFFFFF));
  // Lamp slot: a dark rim around the place the game fills grey or green.
  for (int y = kHelpLampTop - 1; y <= kHelpLampBottom + 1; ++y)
    for (int x = kHelpLampLeft - 1; x <= kHelpLampRight + 1; ++x) c.Set(x, y, Hex(0x3A4050));
  for (int y = kHelpLampTop; y <= kHelpLampBottom; ++y)
    for (int x = kHelpLampLeft; x <= kHelpLampRight; ++x) c.Set(x, y, Hex(0xC0C0C0));
  // The word and the key.
  const TextMask help = RenderText("HELP", "IPAGothic", 17, true);
  const InkBox hb = InkBounds(help);
  DrawText(c, help, 64 - (hb.left + hb.right) / 2, 26 - (hb.top + hb.bottom) / 2 + 1, Hex(0x123A8A),
           Hex(0xFFFFFF), 1.2f);
  OutlinedColor(
      c, [](float x, float y) { return RoundBoxSdf(x, y, 66, 3.5f, 94, 16.5f, 3); }, Hex(0xFFFFFF),
      Hex(0x5A6078), 1.0f);
  c.FillColor([](float x, float y) { return RoundBoxSdf(x, y, 66, 14.5f, 94, 16.5f, 1); },
              Hex(0xA8AEC0));
  const TextMask f1 = RenderText("F1", "IPAGothic", 11, true);
  const InkBox fb = InkBounds(f1);
  DrawText(c, f1, 80 - (fb.left + fb.right) / 2, 9 - (fb.top + fb.bottom) / 2, Hex(0x303850));
  return c;
}

}  // namespace zbx::assets
