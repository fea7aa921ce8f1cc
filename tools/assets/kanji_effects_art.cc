#include <array>
#include <cmath>
#include <vector>

#include "tools/assets/draw_util.h"
#include "tools/assets/field_art.h"

namespace zbx::assets {
namespace {

// What is left of a shot-down kanji: dark shards and a wisp of smoke, quiet enough to fly on.
void Wreck(Canvas& c) {
  const std::vector<std::vector<Point>> shards = {
      {{4, 30}, {14, 27}, {16, 38}, {7, 42}},
      {{16, 29}, {27, 31}, {25, 44}, {18, 40}},
      {{8, 43}, {17, 42}, {20, 48}, {10, 48}},
  };
  for (const auto& s : shards) {
    Outlined(
        c, [&](float x, float y) { return PolygonSdf(x, y, s); },
        [](float x, float y) { return Mix(Hex(0x8A8AA0), Hex(0x4A4A60), Clamp01((y - 27) / 20)); },
        Hex(0x20203A), 1.0f);
  }
  for (const auto& e : std::vector<std::array<float, 2>>{{11, 35}, {21, 37}, {14, 46}})
    c.FillColor([&](float x, float y) { return CircleSdf(x, y, e[0], e[1], 1.3f); }, Hex(0xFF9A3A));
  const float puffs[][3] = {{15, 21, 4.5f}, {19, 13, 3.6f}, {14, 6, 2.8f}};
  for (const auto& p : puffs)
    OutlinedColor(
        c, [&](float x, float y) { return CircleSdf(x, y, p[0], p[1], p[2]); }, Hex(0x6A6880),
        Hex(0x2A2A40), 1.0f);
}

// A bursting kanji; its top 24 rows (with three more columns) are also the hit flash.
void Explosion(Canvas& c) {
  const float cx = 51, cy = 14;
  Glow(c, cx, cy, 17, Hex(0xFFF6C0), 0.9f);
  const auto rays = StarPoints(cx, cy, 8, 16, 6, 0.2f);
  OutlinedColor(
      c, [&](float x, float y) { return PolygonSdf(x, y, rays); }, Hex(0xFFE04A), Hex(0xFF7A1E),
      1.2f);
  const auto inner = StarPoints(cx, cy, 8, 9, 4.5f, 0.6f);
  c.FillColor([&](float x, float y) { return PolygonSdf(x, y, inner); }, Hex(0xFFFFFF));
  // Plate fragments flung out below.
  const std::vector<std::vector<Point>> bits = {
      {{38, 30}, {44, 28}, {43, 35}}, {{56, 29}, {63, 31}, {58, 36}},
      {{45, 38}, {51, 37}, {49, 44}}, {{39, 44}, {43, 42}, {43, 48}},
      {{58, 41}, {64, 43}, {60, 48}},
  };
  for (const auto& b : bits)
    OutlinedColor(
        c, [&](float x, float y) { return PolygonSdf(x, y, b); }, Hex(0xFFFFFF), Hex(0xFF7A1E),
        1.0f);
  Twinkle(c, 37.5f, 4, 3.5f, Hex(0xFFFFFF));
  Twinkle(c, 67, 21, 3.0f, Hex(0xFFF6A0));
}

// Laid over a kanji that fires, for a whole step: sparks at the corners, the middle kept clear.
void FiringFlash(Canvas& c) {
  for (float cx : {74.0f, 100.0f}) {
    const auto spark = StarPoints(cx, 5, 4, 4.8f, 1.6f, 0.4f);
    OutlinedColor(
        c, [&](float x, float y) { return PolygonSdf(x, y, spark); }, Hex(0xFFE85A), Hex(0xE8281E),
        1.0f);
  }
  // Little angry zigzags.
  auto zig = [](float x0, float dir) {
    return [=](float x, float y) {
      float d = 1e9f;
      const float pts[][2] = {{0, 12}, {2.5f, 15}, {0, 18}, {2.5f, 21}};
      for (int i = 0; i < 3; ++i)
        d = std::min(d, SegmentSdf(x, y, x0 + dir * pts[i][0], pts[i][1], x0 + dir * pts[i + 1][0],
                                   pts[i + 1][1], 0.8f));
      return d;
    };
  };
  c.FillColor(zig(71.5f, 1), Hex(0xFF4A2A));
  c.FillColor(zig(102.5f, -1), Hex(0xFF4A2A));
}

void SmilingStar(Canvas& c, float ox) {
  const auto star = StarPoints(ox + 16, 13.0f, 5, 11.5f, 5.4f);
  Outlined(
      c, [&](float x, float y) { return PolygonSdf(x, y, star) - 0.8f; },
      [=](float x, float y) { return Mix(Hex(0xFFF6A0), Hex(0xFFC21E), Clamp01((y - 4) / 18)); },
      Hex(0xA85A0A), 1.2f);
  for (float ex : {13.6f, 18.4f})
    c.FillColor([=](float x, float y) { return EllipseSdf(x, y, ox + ex, 12.5f, 0.9f, 1.4f); },
                Hex(0x3A2008));
  c.FillColor(
      [=](float x, float y) {
        return std::max(std::abs(CircleSdf(x, y, ox + 16, 14.2f, 2.4f)) - 0.5f, 15.0f - y);
      },
      Hex(0x3A2008));
  for (float ex : {11.5f, 20.5f})
    c.FillColor([=](float x, float y) { return CircleSdf(x, y, ox + ex, 15.5f, 1.2f); },
                Hex(0xFF8A8A, 0.8f));
}

void RingedPlanet(Canvas& c, float ox) {
  const float cx = ox + 16, cy = 12.5f;
  auto ring = [=](float x, float y) {
    const float u = (x - cx) * 0.94f + (y - cy) * 0.34f, v = -(x - cx) * 0.34f + (y - cy) * 0.94f;
    return std::abs(EllipseSdf(u, v, 0, 0, 15, 4.6f)) - 1.3f;
  };
  auto back = [=](float x, float y) {
    const float u = -(x - cx) * 0.34f + (y - cy) * 0.94f;
    return u < 0 ? ring(x, y) : 1e9f;
  };
  c.FillColor(back, Hex(0xFFD0F0));
  OutlinedColor(
      c, [=](float x, float y) { return CircleSdf(x, y, cx, cy, 8.5f); }, Hex(0xC86AE8),
      Hex(0x3A1460), 1.2f);
  c.Fill([=](float x, float y) { return CircleSdf(x, y, cx, cy, 7.3f); },
         [=](float x, float y) {
           const float band = std::sin((y - cy) * 1.1f + (x - cx) * 0.3f);
           const Color base =
               Mix(Hex(0xF0B0FF), Hex(0x8A3AC8), Clamp01((x - cx + y - cy) / 14 + 0.5f));
           return Mix(base, Hex(0xFFE0FF), band > 0.6f ? 0.35f : 0);
         });
  auto front = [=](float x, float y) {
    const float u = -(x - cx) * 0.34f + (y - cy) * 0.94f;
    return u >= 0 ? ring(x, y) : 1e9f;
  };
  c.FillColor([=](float x, float y) { return front(x, y) - 0.9f; }, Hex(0x3A1460));
  c.FillColor(front, Hex(0xFFD0F0));
}

void BluePlanet(Canvas& c, float ox) {
  const float cx = ox + 16, cy = 12.5f;
  OutlinedColor(
      c, [=](float x, float y) { return CircleSdf(x, y, cx, cy, 10.5f); }, Hex(0x2A8AE8),
      Hex(0x0E2A6A), 1.2f);
  // Green lands and a white cloud.
  const float lands[][4] = {{-4, -3, 4.5f, 3}, {4, 4, 3.5f, 2.5f}, {3, -6, 2.5f, 1.8f}};
  for (const auto& l : lands)
    c.FillColor(
        [=](float x, float y) {
          return std::max(EllipseSdf(x, y, cx + l[0], cy + l[1], l[2], l[3]),
                          CircleSdf(x, y, cx, cy, 9.3f));
        },
        Hex(0x4ADC5A));
  c.FillColor(
      [=](float x, float y) {
        return std::max(EllipseSdf(x, y, cx - 1, cy + 7, 6, 1.4f), CircleSdf(x, y, cx, cy, 9.3f));
      },
      Hex(0xF0F8FF));
  c.FillColor([=](float x, float y) { return EllipseSdf(x, y, cx - 4.5f, cy - 5, 2.5f, 1.5f); },
              Hex(0xFFFFFF, 0.85f));
}

// A sleepy crescent moon.
void Moon(Canvas& c, float ox) {
  const float cx = ox + 15, cy = 12.5f;
  auto crescent = [=](float x, float y) {
    return std::max(CircleSdf(x, y, cx, cy, 11), -CircleSdf(x, y, cx + 7, cy - 4, 9.5f));
  };
  Outlined(
      c, crescent,
      [=](float x, float y) {
        return Mix(Hex(0xFFF8C0), Hex(0xFFC83A), Clamp01((x - cx + 11) / 16));
      },
      Hex(0xA8680A), 1.2f);
  // Closed eye and a small smile on the inner curve.
  c.FillColor(
      [=](float x, float y) {
        return std::max(std::abs(CircleSdf(x, y, cx - 4.5f, cy - 1.5f, 2.0f)) - 0.5f,
                        cy - 1.5f - y);
      },
      Hex(0x5A3008));
  c.FillColor(
      [=](float x, float y) {
        return std::max(std::abs(CircleSdf(x, y, cx - 2.5f, cy + 4.0f, 2.2f)) - 0.5f,
                        cy + 4.0f - y);
      },
      Hex(0x5A3008));
  c.FillColor([=](float x, float y) { return CircleSdf(x, y, cx - 7.2f, cy + 3.0f, 1.3f); },
              Hex(0xFF9A8A, 0.85f));
  Twinkle(c, ox + 26, 6, 3.2f, Hex(0xFFFFFF));
  Twinkle(c, ox + 28, 18, 2.2f, Hex(0xFFF6A0));
}

// Laid over the kanji a shot went past: a red cross, the mark a wrong answer gets in a
// Japanese exercise book, with a white rim so it shows on any kanji plate and on dark space.
void MissMark(Canvas& c, float ox) {
  const float cx = ox + 16, cy = 25, arm = 12.5f;
  auto cross = [=](float x, float y) {
    return std::min(SegmentSdf(x, y, cx - arm, cy - arm, cx + arm, cy + arm, 3.6f),
                    SegmentSdf(x, y, cx - arm, cy + arm, cx + arm, cy - arm, 3.6f));
  };
  c.FillColor([=](float x, float y) { return cross(x, y) - 1.6f; }, Hex(0xFFFFFF));
  OutlinedColor(c, cross, Hex(0xF0242A), Hex(0x9A0A10), 1.0f);
}

}  // namespace

Canvas DrawKanjiEffects() {
  Canvas c(280, 50);
  Wreck(c);
  Explosion(c);
  FiringFlash(c);
  SmilingStar(c, 105);
  RingedPlanet(c, 140);
  BluePlanet(c, 175);
  Moon(c, 210);
  MissMark(c, 245);
  return c;
}

}  // namespace zbx::assets
