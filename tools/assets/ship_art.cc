#include <array>
#include <cmath>
#include <vector>

#include "tools/assets/draw_util.h"
#include "tools/assets/field_art.h"

namespace zbx::assets {
namespace {

constexpr Color kLine = Hex(0x1A1E4E);

struct ShipColors {
  Color body_light, body_dark, wing_light, wing_dark, glass_light, glass_dark, trim;
};

ShipColors ColorsFor(ShipLook look) {
  switch (look) {
    case ShipLook::kHit:
      return {Hex(0xFFFFFF), Hex(0xFF9AB0), Hex(0xFFF07A), Hex(0xFF5A2A),
              Hex(0xFFFFFF), Hex(0xFF6A8A), Hex(0xFFFFFF)};
    case ShipLook::kWrecked:
      return {Hex(0x9A94A0), Hex(0x4A4450), Hex(0x8A6068), Hex(0x3A2A34),
              Hex(0x5A6A7A), Hex(0x2A3440), Hex(0x6A6070)};
    default:
      return {Hex(0xFFFFFF), Hex(0x9EB4E8), Hex(0xFF6A6A), Hex(0xC81E3C),
              Hex(0xC8FFFF), Hex(0x2A8ADA), Hex(0xFFD23C)};
  }
}

// Flame below an engine: an outer orange teardrop around a yellow-white core.
void Flame(Canvas& c, const Place& at, float cx, float top, float len, float w) {
  auto drop = [=](float scale_w, float scale_l) {
    return at([=](float x, float y) {
      const float l = len * scale_l;
      const float t = Clamp01((y - top) / l);
      const float half = w * scale_w * 0.5f * std::sqrt(1 - t);
      return std::max({std::abs(x - cx) - half, top - y, y - top - l});
    });
  };
  c.Fill(drop(1.0f, 1.0f), at.Shader([=](float, float y) {
    return Mix(Hex(0xFF9A2A), Hex(0xF03A1E), Clamp01((y - top) / len));
  }));
  c.FillColor(drop(0.62f, 0.72f), Hex(0xFFD84A));
  c.FillColor(drop(0.3f, 0.45f), Hex(0xFFFCE8));
}

}  // namespace

void DrawShip(Canvas& c, float ox, float oy, float s, ShipLook look) {
  const Place at{ox, oy, s};
  const ShipColors k = ColorsFor(look);
  const bool wrecked = look == ShipLook::kWrecked;
  const float lw = 1.3f * std::max(1.0f, s * 0.8f) / s;  // outline width in design units

  // Engines' flames first, so the body covers their roots.
  if (!wrecked) {
    const float len = look == ShipLook::kIdle ? 9.0f : 7.5f;
    Flame(c, at, 20.5f, 38.5f, len, 6.5f);
    Flame(c, at, 40.5f, 38.5f, len, 6.5f);
    Flame(c, at, 30.5f, 39.0f, len + 2.0f, 9.0f);
  }

  // Wings: swept, with rounded tips.
  const float tilt = wrecked ? 5.0f : 0.0f;
  std::vector<Point> left = {{25, 20}, {25, 40}, {11, 42 + tilt}, {5, 39 + tilt}, {6, 33 + tilt}};
  std::vector<Point> right = {{36, 20}, {36, 40}, {50, 42}, {56, 39}, {55, 33}};
  if (wrecked) {
    // Torn wings: jagged ends, the right one broken short.
    left = {{25, 22}, {25, 40}, {13, 44}, {10, 40}, {6, 41}, {8, 36}, {5, 33}, {12, 31}};
    right = {{36, 24}, {36, 40}, {42, 41}, {45, 37}, {48, 38}, {46, 33}, {42, 31}};
  }
  auto wing_shade = at.Shader([&](float x, float y) {
    return Mix(k.wing_light, k.wing_dark, Clamp01((y - 26) / 16 + std::abs(x - 30.5f) / 60));
  });
  for (const auto* poly : {&left, &right}) {
    auto sdf = at([poly](float x, float y) { return PolygonSdf(x, y, *poly) - 1.5f; });
    Outlined(c, sdf, wing_shade, kLine, lw * s);
  }
  // Wing-tip lights blink between the two idle frames.
  if (!wrecked) {
    const Color tip = look == ShipLook::kIdle ? Hex(0x7CFF6A) : k.trim;
    OutlinedColor(c, at([](float x, float y) { return CircleSdf(x, y, 7.5f, 37.5f, 2.6f); }), tip,
                  kLine, lw * s);
    OutlinedColor(c, at([](float x, float y) { return CircleSdf(x, y, 53.5f, 37.5f, 2.6f); }), tip,
                  kLine, lw * s);
  }

  // Side engines.
  for (float ex : {20.5f, 40.5f}) {
    auto pod = at(
        [ex](float x, float y) { return RoundBoxSdf(x, y, ex - 3.5f, 27, ex + 3.5f, 41, 3.5f); });
    Outlined(c, pod, at.Shader([&, ex](float x, float) {
      return Mix(k.body_light, k.body_dark, Clamp01((x - ex + 2) / 6));
    }),
             kLine, lw * s);
  }

  // Body: a rounded capsule with a pointed nose; the cannon's tip is the top centre.
  auto body = at([](float x, float y) {
    const float hull = EllipseSdf(x, y, 30.5f, 24.0f, 9.0f, 19.0f);
    const float base = RoundBoxSdf(x, y, 22.5f, 24.0f, 38.5f, 42.0f, 6.0f);
    return std::min(hull, base);
  });
  Outlined(c, body, at.Shader([&](float x, float y) {
    const float lit = Clamp01(0.5f + (x - 30.5f) / 14.0f + (y - 20) / 60.0f);
    return Mix(k.body_light, k.body_dark, lit * lit);
  }),
           kLine, lw * s);
  // Nose band and cannon.
  auto cannon =
      at([](float x, float y) { return RoundBoxSdf(x, y, 28.5f, 2.0f, 32.5f, 9.0f, 1.5f); });
  OutlinedColor(c, cannon, k.trim, kLine, lw * s);
  auto stripe = at([](float x, float y) {
    return std::max(EllipseSdf(x, y, 30.5f, 24.0f, 9.0f - 1.2f, 19.0f - 1.2f),
                    std::abs(y - 33.5f) - 1.6f);
  });
  c.FillColor(stripe, k.wing_dark);

  // Cockpit: a glass bubble with a bright reflection.
  auto glass = at([](float x, float y) { return EllipseSdf(x, y, 30.5f, 19.5f, 5.2f, 7.0f); });
  Outlined(c, glass, at.Shader([&](float x, float y) {
    return Mix(k.glass_light, k.glass_dark, Clamp01((y - 13) / 13 + (x - 28) / 20));
  }),
           kLine, lw * s);
  if (!wrecked) {
    c.FillColor(at([](float x, float y) { return EllipseSdf(x, y, 28.6f, 16.8f, 1.6f, 2.6f); }),
                Hex(0xFFFFFF, 0.95f));
    c.FillColor(at([](float x, float y) { return CircleSdf(x, y, 32.6f, 23.4f, 0.9f); }),
                Hex(0xFFFFFF, 0.8f));
  } else {
    // Cracks on the glass and smoke rising from the broken wing.
    for (auto seg :
         std::vector<std::array<float, 4>>{{27, 15, 31, 20}, {31, 20, 29, 25}, {31, 20, 34, 22}}) {
      c.FillColor(at([seg](float x, float y) {
                    return SegmentSdf(x, y, seg[0], seg[1], seg[2], seg[3], 0.45f);
                  }),
                  Hex(0xE8F0FF));
    }
    const float puffs[][3] = {{46, 30, 5}, {50, 22, 4.2f}, {45, 15, 3.6f}, {51, 9, 3}};
    for (const auto& p : puffs) {
      OutlinedColor(c, at([p](float x, float y) { return CircleSdf(x, y, p[0], p[1], p[2]); }),
                    Hex(0x8A8494), Hex(0x3A3644), lw * s);
      c.FillColor(at([p](float x, float y) {
                    return CircleSdf(x, y, p[0] - p[2] * 0.3f, p[1] - p[2] * 0.3f, p[2] * 0.45f);
                  }),
                  Hex(0xB8B4C0));
    }
  }
  if (look == ShipLook::kHit) {
    // Sparks around the ship.
    const float sparks[][3] = {{8, 12, 5}, {53, 10, 5.5f}, {12, 46, 3.5f}, {50, 47, 3.5f}};
    for (const auto& p : sparks) {
      auto star = StarPoints(ox + p[0] * s, oy + p[1] * s, 4, p[2] * s, p[2] * 0.35f * s);
      OutlinedColor(
          c, [&star](float x, float y) { return PolygonSdf(x, y, star); }, Hex(0xFFF46A),
          Hex(0xE8401E), 1.0f);
    }
  }
}

Canvas DrawShipSheet() {
  Canvas sheet(60, 200);
  const ShipLook looks[] = {ShipLook::kNormal, ShipLook::kHit, ShipLook::kWrecked, ShipLook::kIdle};
  for (int f = 0; f < 4; ++f) DrawShip(sheet, 0, 50.0f * f, 1.0f, looks[f]);
  return sheet;
}

}  // namespace zbx::assets
