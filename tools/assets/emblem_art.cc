#include <cmath>
#include <string>
#include <vector>

#include "tools/assets/draw_util.h"
#include "tools/assets/form_art.h"
#include "tools/assets/text_raster.h"

namespace zbx::assets {
namespace {

constexpr int kCell = 64;

struct GradeColors {
  Color light, dark;
};

constexpr GradeColors kGrades[6] = {
    {Hex(0xFF8A9A), Hex(0xD8203A)},  // 1 red
    {Hex(0xFFC070), Hex(0xE86A0A)},  // 2 orange
    {Hex(0xFFE870), Hex(0xD0A000)},  // 3 yellow
    {Hex(0x8AEA7A), Hex(0x20A030)},  // 4 green
    {Hex(0x7AC8FF), Hex(0x1A5AD8)},  // 5 blue
    {Hex(0xD0A0FF), Hex(0x7A2AD0)},  // 6 purple
};

Color Grey(Color c) {
  const float v = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return Mix(Color{v, v, v, c.a}, Hex(0xE8E8EC), 0.35f);
}

// A round sticker: coloured badge with a white rim, the grade's number and "ねん".
Canvas Sticker(int grade, bool faded) {
  Canvas s(kCell, kCell);
  GradeColors k = kGrades[grade];
  if (faded) k = {Grey(k.light), Grey(k.dark)};
  const Color rim = Hex(0xFFFFFF);
  const Color line = faded ? Hex(0x8A8A94) : Shade(k.dark, -0.45f);
  const float cx = 32, cy = 31;
  OutlinedColor(
      s, [=](float x, float y) { return CircleSdf(x, y, cx, cy, 28); }, rim, line, 1.3f);
  s.Fill([=](float x, float y) { return CircleSdf(x, y, cx, cy, 24); },
         [=](float x, float y) {
           const float d = Length(x - (cx - 9), y - (cy - 10)) / 36;
           return Mix(k.light, k.dark, Clamp01(d));
         });
  // A shine across the top left.
  s.FillColor(
      [=](float x, float y) {
        return std::max(CircleSdf(x, y, cx, cy, 21.5f), -CircleSdf(x, y, cx + 6, cy + 7, 24));
      },
      Hex(0xFFFFFF, 0.45f));
  // Little stars on the badge.
  Twinkle(s, cx + 15, cy - 12, 3.5f, Hex(0xFFFFFF));
  Twinkle(s, cx - 16, cy + 9, 2.5f, Hex(0xFFFFFF));
  const std::string digit(1, static_cast<char>('1' + grade));
  const TextMask num = RenderText(digit, "IPAGothic", 36, true);
  const InkBox nb = InkBounds(num);
  const Color outline = faded ? Hex(0x707078) : Shade(k.dark, -0.5f);
  DrawText(s, num, 32 - (nb.left + nb.right) / 2, 27 - (nb.top + nb.bottom) / 2, Hex(0xFFFFFF),
           outline, 1.8f);
  const TextMask nen = RenderText("ねん", "IPAGothic", 12, true);
  const InkBox eb = InkBounds(nen);
  DrawText(s, nen, 32 - (eb.left + eb.right) / 2, 48 - (eb.top + eb.bottom) / 2, Hex(0xFFFFFF),
           outline, 1.3f);
  return s;
}

// Panel gradient rows behind the emblems, so an emblem sits on the panel without an edge.
Color Ground(const Canvas& gradient, int y) { return gradient.Get(0, kEmblemGradientRow + y); }

void Available(Canvas& c, int grade, const Canvas& gradient) {
  const int oy = grade * kCell;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) c.Set(x, oy + y, Ground(gradient, y));
  Canvas shadow(kCell, kCell);
  shadow.FillColor([](float x, float y) { return CircleSdf(x, y, 34, 33.5f, 28); },
                   Hex(0x404060, 0.3f));
  c.Draw(shadow, 0, oy);
  c.Draw(Sticker(grade, false), 0, oy);
}

void Selected(Canvas& c, int grade) {
  const int ox = kCell, oy = grade * kCell;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) c.Set(ox + x, oy + y, Hex(0x80FFFF));
  Canvas deco(kCell, kCell);
  // A white frame and a halo say "this one" around the sticker.
  deco.FillColor(
      [](float x, float y) {
        return std::abs(RoundBoxSdf(x, y, 1.5f, 1.5f, 62.5f, 62.5f, 6)) - 1.0f;
      },
      Hex(0xFFFFFF));
  Glow(deco, 32, 31, 33, Hex(0xFFFFFF), 0.8f);
  for (int i = 0; i < 4; ++i) {
    const float cx = i % 2 ? 56.5f : 7.5f, cy = i / 2 ? 56.5f : 7.5f;
    Twinkle(deco, cx, cy, 4.5f, Hex(0x2A9AD8));
    Twinkle(deco, cx, cy, 3.0f, Hex(0xFFFFFF));
  }
  c.Draw(deco, ox, oy);
  c.Draw(Sticker(grade, false), ox, oy);
}

// A faded sticker whose lower right corner has come off and curls back.
void Unavailable(Canvas& c, int grade, const Canvas& gradient) {
  const int ox = 2 * kCell, oy = grade * kCell;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) c.Set(ox + x, oy + y, Ground(gradient, y));
  const Canvas sticker = Sticker(grade, true);
  // Fold line x + y = f; beyond it the sticker is lifted.
  const float f = 86;
  Canvas cut(kCell, kCell);
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      const float d = (x + 0.5f + y + 0.5f - f) / std::sqrt(2.0f);
      Color p = sticker.Get(x, y);
      p.a *= Clamp01(0.5f - d);
      cut.Set(x, y, p);
    }
  }
  // Glue marks where it was.
  cut.Fill([&](float x, float y) { return std::max(CircleSdf(x, y, 32, 31, 28), -(x + y - f)); },
           [](float, float) { return Hex(0xFFFFFF, 0.35f); });
  c.Draw(cut, ox, oy);
  // The flap: the lifted corner mirrored over the fold line, showing the sticker's white back.
  Canvas flap(kCell, kCell);
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      // Mirror (x, y) over x + y = f.
      const float mx = f - (y + 0.5f), my = f - (x + 0.5f);
      const float d = (x + 0.5f + y + 0.5f - f) / std::sqrt(2.0f);
      if (d > 0.5f) continue;
      const int sx = static_cast<int>(std::floor(mx)), sy = static_cast<int>(std::floor(my));
      if (sx < 0 || sy < 0 || sx >= kCell || sy >= kCell) continue;
      const float a = sticker.Get(sx, sy).a;
      if (a <= 0) continue;
      const float shade = Clamp01(-d / 14);
      flap.Set(x, y, WithAlpha(Mix(Hex(0xFAFAFC), Hex(0xC8C8D2), shade), a * Clamp01(0.5f - d)));
    }
  }
  Canvas flap_shadow(kCell, kCell);
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x)
      if (x >= 2 && y >= 2) {
        const Color p = flap.Get(x - 2, y - 2);
        if (p.a > 0) flap_shadow.Set(x, y, Hex(0x303048, p.a * 0.35f));
      }
  c.Draw(flap_shadow, ox, oy);
  c.Draw(flap, ox, oy);
}

}  // namespace

Canvas DrawGradeEmblems() {
  const Canvas gradient = DrawPanelGradient();
  Canvas c(3 * kCell, 6 * kCell, Hex(0xFFFFFF));
  for (int g = 0; g < 6; ++g) {
    Available(c, g, gradient);
    Selected(c, g);
    Unavailable(c, g, gradient);
  }
  return c;
}

}  // namespace zbx::assets
