#include <cmath>
#include <functional>

#include "tools/assets/draw_util.h"
#include "tools/assets/field_art.h"
#include "tools/assets/noise.h"

namespace zbx::assets {
namespace {

constexpr int kW = 256, kH = 128;  // one background: 8 x 4 chips

// Calls draw(cx, cy) for the place and for its copies across the edges it comes near, so that
// a background repeats without seams.
void Wrapped(float cx, float cy, float r, const std::function<void(float, float)>& draw) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const float x = cx + dx * kW, y = cy + dy * kH;
      if (x + r < 0 || x - r > kW || y + r < 0 || y - r > kH) continue;
      draw(x, y);
    }
  }
}

// Clouds of colour over a base: fbm that repeats with the block. Kept soft and dark so the
// kanji plates and beams stay the brightest things on the field.
void Nebula(Canvas& c, Color base, Color cloud1, Color cloud2, uint32_t seed, float strength) {
  c.Paint([&](float x, float y) {
    const float n1 = PeriodicFbm(x / 64, y / 64, 4, 2, 5, seed);
    const float n2 = PeriodicFbm(x / 64 + 1.3f, y / 64 + 0.7f, 4, 2, 5, seed + 50);
    const float dust = PeriodicFbm(x / 32, y / 32, 8, 4, 3, seed + 90);
    const float a = SmoothStep(0.38f, 0.78f, n1) * strength;
    const float b = SmoothStep(0.48f, 0.82f, n2) * strength;
    Color col = Mix(base, cloud1, a);
    col = Mix(col, cloud2, b * 0.75f);
    return Shade(col, (dust - 0.5f) * 0.25f);
  });
}

// Small stars: single pixels of varying brightness, a few bright twinkles with a glow.
void Stars(Canvas& c, uint32_t seed, int dots, int twinkles, float brightness) {
  Random rnd(seed);
  const Color tints[] = {Hex(0xFFFFFF), Hex(0xC8E0FF), Hex(0xFFF0C0), Hex(0xFFD0E8)};
  for (int i = 0; i < dots; ++i) {
    const int x = rnd.Int(kW), y = rnd.Int(kH);
    const Color tint = tints[rnd.Int(4)];
    const float b = rnd.Range(0.35f, 1.0f) * brightness;
    c.Blend(x, y, tint, b);
    if (b > 0.8f) {  // a brighter star gets a soft cross
      c.Blend((x + 1) % kW, y, tint, b * 0.35f);
      c.Blend((x + kW - 1) % kW, y, tint, b * 0.35f);
      c.Blend(x, (y + 1) % kH, tint, b * 0.35f);
      c.Blend(x, (y + kH - 1) % kH, tint, b * 0.35f);
    }
  }
  for (int i = 0; i < twinkles; ++i) {
    const float x = rnd.Int(kW) + 0.5f, y = rnd.Int(kH) + 0.5f;
    const float r = rnd.Range(2.5f, 4.5f);
    const Color tint = tints[rnd.Int(4)];
    Wrapped(x, y, r * 2, [&](float px, float py) {
      Glow(c, px, py, r * 1.6f, tint, 0.35f);
      Twinkle(c, px, py, r, tint);
    });
  }
}

void Planet(Canvas& c, float cx, float cy, float r, Color light, Color dark, uint32_t seed,
            bool bands) {
  Glow(c, cx, cy, r * 1.35f, light, 0.18f);
  c.Fill([=](float x, float y) { return CircleSdf(x, y, cx, cy, r); },
         [=](float x, float y) {
           const float lx = (x - cx) / r, ly = (y - cy) / r;
           const float shade = Clamp01(0.5f + 0.55f * (lx * 0.6f + ly * 0.5f) / 1.0f);
           float tex;
           if (bands)
             tex =
                 0.5f + 0.5f * std::sin(ly * 9.0f + 2 * PeriodicFbm(x / 8, y / 8, 64, 64, 2, seed));
           else
             tex = PeriodicFbm(x / 6, y / 6, 64, 64, 3, seed);
           Color col = Mix(light, dark, shade);
           col = Mix(col, Shade(col, tex > 0.5f ? 0.18f : -0.18f), std::abs(tex - 0.5f) * 1.2f);
           return col;
         },
         cx - r, cy - r, cx + r, cy + r);
  // Rim light on the lit side.
  c.Fill(
      [=](float x, float y) {
        return std::max(std::abs(CircleSdf(x, y, cx, cy, r - 0.8f)) - 0.7f,
                        CircleSdf(x, y, cx - r * 0.35f, cy - r * 0.35f, r * 0.9f));
      },
      [=](float, float) { return WithAlpha(Shade(light, 0.5f), 0.7f); }, cx - r, cy - r, cx + r,
      cy + r);
}

void Ring(Canvas& c, float cx, float cy, float rx, float ry, Color col, bool front) {
  c.Fill(
      [=](float x, float y) {
        if ((y >= cy) != front) return 1e9f;
        return std::abs(EllipseSdf(x, y, cx, cy, rx, ry)) - 1.6f;
      },
      [=](float x, float y) {
        return WithAlpha(Mix(col, Shade(col, -0.4f), Clamp01((x - cx) / rx * 0.5f + 0.5f)), 0.9f);
      },
      cx - rx - 2, cy - ry - 2, cx + rx + 2, cy + ry + 2);
}

void Asteroid(Canvas& c, float cx, float cy, float r, uint32_t seed, Color base) {
  Random rnd(seed);
  const float phase = rnd.Range(0, 6.28f);
  const float lump = rnd.Range(0.12f, 0.22f);
  auto sdf = [=](float x, float y) {
    const float a = std::atan2(y - cy, x - cx);
    const float rr = r * (1 + lump * std::sin(3 * a + phase) + 0.07f * std::sin(7 * a + phase * 2));
    return Length(x - cx, y - cy) - rr;
  };
  const float box = r * 1.4f;
  c.FillColor(sdf, Shade(base, -0.65f), cx - box, cy - box, cx + box, cy + box);
  c.Fill([&](float x, float y) { return sdf(x, y) + 0.9f; },
         [=](float x, float y) {
           const float lit = Clamp01(0.5f - ((x - cx) + (y - cy)) / (2.2f * r));
           return Mix(Shade(base, -0.35f), Shade(base, 0.35f), lit);
         },
         cx - box, cy - box, cx + box, cy + box);
  const int craters = r > 6 ? 3 : 1;
  for (int i = 0; i < craters; ++i) {
    const float a = rnd.Range(0, 6.28f), d = rnd.Range(0, r * 0.5f);
    const float kx = cx + d * std::cos(a), ky = cy + d * std::sin(a),
                kr = rnd.Range(r * 0.15f, r * 0.28f);
    c.FillColor([=](float x, float y) { return CircleSdf(x, y, kx, ky, kr); }, Shade(base, -0.4f),
                kx - kr, ky - kr, kx + kr, ky + kr);
    c.FillColor(
        [=](float x, float y) {
          return std::max(CircleSdf(x, y, kx, ky, kr), -CircleSdf(x, y, kx + 0.8f, ky + 0.8f, kr));
        },
        Shade(base, 0.3f), kx - kr, ky - kr, kx + kr, ky + kr);
  }
}

// A short streak falling to the lower left, brightest at its head.
void ShootingStar(Canvas& c, float hx, float hy, float len) {
  const float tx = hx + len, ty = hy - len * 0.45f;
  c.Fill([=](float x, float y) { return SegmentSdf(x, y, hx, hy, tx, ty, 0.8f); },
         [=](float x, float y) {
           const float t = Clamp01(Length(x - hx, y - hy) / Length(tx - hx, ty - hy));
           return WithAlpha(Mix(Hex(0xFFFFFF), Hex(0x8AC8FF), t), 1 - t);
         },
         std::min(hx, tx) - 2, std::min(hy, ty) - 2, std::max(hx, tx) + 2, std::max(hy, ty) + 2);
  Twinkle(c, hx, hy, 3, Hex(0xFFFFFF));
}

Canvas StarryBlue() {
  Canvas c(kW, kH);
  Nebula(c, Hex(0x080E30), Hex(0x1A4080), Hex(0x1E7088), 101, 0.6f);
  Stars(c, 1, 260, 8, 1.0f);
  Planet(c, 200, 30, 6, Hex(0x9AF0D0), Hex(0x1A6A6A), 11, false);
  return c;
}

Canvas PinkNebula() {
  Canvas c(kW, kH);
  Nebula(c, Hex(0x140A30), Hex(0x4A2078), Hex(0x8A3070), 202, 0.6f);
  Stars(c, 2, 230, 9, 1.0f);
  Planet(c, 52, 40, 7, Hex(0xFFC0E0), Hex(0x8A2A6A), 21, true);
  ShootingStar(c, 190, 88, 26);
  return c;
}

Canvas Planets() {
  Canvas c(kW, kH);
  Nebula(c, Hex(0x0A0E30), Hex(0x1E2466), Hex(0x143E5A), 303, 0.45f);
  Stars(c, 3, 200, 6, 0.9f);
  Ring(c, 72, 62, 36, 9, Hex(0xF0D8A0), false);
  Planet(c, 72, 62, 19, Hex(0xFFD89A), Hex(0xA8502A), 31, true);
  Ring(c, 72, 62, 36, 9, Hex(0xF0D8A0), true);
  Planet(c, 194, 36, 9, Hex(0x9AE0FF), Hex(0x1A4AA8), 32, false);
  Planet(c, 206, 102, 4, Hex(0xFFA0C8), Hex(0x9A2A6A), 33, false);
  return c;
}

Canvas Asteroids() {
  Canvas c(kW, kH);
  Nebula(c, Hex(0x100C26), Hex(0x2E2448), Hex(0x4A3024), 404, 0.55f);
  Stars(c, 4, 180, 5, 0.85f);
  Random rnd(44);
  const Color rocks[] = {Hex(0xA08060), Hex(0x8A8A9A), Hex(0xB0906A), Hex(0x7A6A5A)};
  for (int i = 0; i < 18; ++i) {
    const float x = rnd.Range(0, kW), y = rnd.Range(0, kH);
    const float r = i < 3 ? rnd.Range(8, 11) : rnd.Range(2.2f, 6.0f);
    const uint32_t seed = 500 + i;
    const Color base = rocks[rnd.Int(4)];
    Wrapped(x, y, r * 1.5f, [&](float px, float py) { Asteroid(c, px, py, r, seed, base); });
  }
  return c;
}

Canvas Galaxy() {
  Canvas c(kW, kH);
  Nebula(c, Hex(0x1C0820), Hex(0x5A1838), Hex(0x7A3420), 505, 0.55f);
  Stars(c, 5, 200, 7, 1.0f);
  // A spiral galaxy: two arms wound around a warm core.
  const float cx = 128, cy = 64, rx = 46, ry = 26;
  c.Fill([=](float x, float y) { return EllipseSdf(x, y, cx, cy, rx, ry); },
         [=](float x, float y) {
           const float u = (x - cx) / rx, v = (y - cy) / ry;
           const float r = Length(u, v);
           const float a = std::atan2(v, u);
           const float arm = 0.5f + 0.5f * std::cos(2 * a - 8.0f * r);
           const float t = Clamp01(arm * arm * (1 - r) * 1.8f);
           const Color col = Mix(Hex(0xE8784A), Hex(0xFFE8C0), Clamp01(1 - r * 1.6f));
           return WithAlpha(col, t * 0.85f);
         },
         cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1);
  Glow(c, cx, cy, 13, Hex(0xFFF0D8), 0.9f);
  Glow(c, cx, cy, 5, Hex(0xFFFFFF), 0.9f);
  return c;
}

}  // namespace

Canvas DrawSpaceSheet() {
  Canvas sheet(kW, 5 * kH);
  const Canvas blocks[] = {StarryBlue(), PinkNebula(), Planets(), Asteroids(), Galaxy()};
  for (int b = 0; b < 5; ++b)
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) sheet.Set(x, b * kH + y, WithAlpha(blocks[b].Get(x, y), 1));
  return sheet;
}

}  // namespace zbx::assets
