#include <cmath>
#include <vector>

#include "tools/assets/draw_util.h"
#include "tools/assets/field_art.h"
#include "tools/assets/noise.h"

namespace zbx::assets {
namespace {

// A jagged burst: radius varies between r0 and r1 with n spikes.
std::vector<Point> Burst(float cx, float cy, int n, float r1, float r0, float sx, float sy,
                         uint32_t seed) {
  Random rnd(seed);
  std::vector<Point> pts;
  for (int i = 0; i < 2 * n; ++i) {
    const float a = static_cast<float>(M_PI) * i / n + rnd.Range(-0.12f, 0.12f);
    const float r = (i % 2 == 0 ? r1 * rnd.Range(0.8f, 1.0f) : r0 * rnd.Range(0.85f, 1.1f));
    pts.push_back({cx + r * std::cos(a) * sx, cy + r * std::sin(a) * sy});
  }
  return pts;
}

}  // namespace

Canvas DrawBlast() {
  Canvas c(50, 40);
  const Color line = Hex(0x7A1A0A);
  // Smoke puffs behind the fire.
  const float puffs[][3] = {
      {9, 27, 6.5f}, {41, 26, 6.5f}, {15, 11, 5.5f}, {36, 10, 5.5f}, {25, 33, 6}};
  for (const auto& p : puffs) {
    OutlinedColor(
        c, [&](float x, float y) { return CircleSdf(x, y, p[0], p[1], p[2]); }, Hex(0x8A7A8A),
        Hex(0x3A2A3A), 1.1f);
    c.FillColor(
        [&](float x, float y) { return CircleSdf(x, y, p[0] - 1.5f, p[1] - 1.5f, p[2] * 0.5f); },
        Hex(0xB8A8B4));
  }
  const auto outer = Burst(25, 20, 9, 21, 12, 1.0f, 0.85f, 11);
  const auto mid = Burst(25, 20, 8, 15, 9, 1.0f, 0.85f, 12);
  const auto core = Burst(25, 20, 7, 9, 5.5f, 1.0f, 0.9f, 13);
  OutlinedColor(
      c, [&](float x, float y) { return PolygonSdf(x, y, outer); }, Hex(0xFF5A1E), line, 1.2f);
  c.FillColor([&](float x, float y) { return PolygonSdf(x, y, mid); }, Hex(0xFFA82A));
  c.FillColor([&](float x, float y) { return PolygonSdf(x, y, core); }, Hex(0xFFF07A));
  c.FillColor([](float x, float y) { return EllipseSdf(x, y, 24, 19, 4.5f, 3.5f); }, Hex(0xFFFFF0));
  // Flying sparks.
  const float sparks[][2] = {{4, 6}, {46, 5}, {3, 36}, {47, 35}, {25, 2}};
  for (const auto& s : sparks) Twinkle(c, s[0], s[1], 3.2f, Hex(0xFFF6A0));
  return c;
}

}  // namespace zbx::assets
