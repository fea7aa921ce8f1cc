#include <cmath>
#include <functional>

#include "tools/assets/draw_util.h"
#include "tools/assets/form_art.h"
#include "tools/assets/noise.h"

namespace zbx::assets {
namespace {

// Repeats a drawing at the copies a tile of w x h needs to join seamlessly.
void TileWrapped(int w, int h, const std::function<void(float, float)>& draw) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) draw(static_cast<float>(dx * w), static_cast<float>(dy * h));
}

void CuteStar(Canvas& c, float cx, float cy, float r, Color fill, Color line) {
  const auto star = StarPoints(cx, cy, 5, r, r * 0.5f);
  Outlined(
      c, [&](float x, float y) { return PolygonSdf(x, y, star) - r * 0.08f; },
      [=](float x, float y) {
        return Mix(Shade(fill, 0.45f), fill, Clamp01((y - cy + r) / (2 * r)));
      },
      line, std::max(1.0f, r * 0.12f));
}

void Ringed(Canvas& c, float cx, float cy, float r, Color fill, Color ring, Color line) {
  auto band = [=](float x, float y, bool front) {
    if ((y >= cy) != front) return 1e9f;
    return std::abs(EllipseSdf(x, y, cx, cy, r * 1.8f, r * 0.5f)) - r * 0.13f;
  };
  c.FillColor([&](float x, float y) { return band(x, y, false); }, ring);
  OutlinedColor(
      c, [=](float x, float y) { return CircleSdf(x, y, cx, cy, r); }, fill, line, 1.0f);
  c.FillColor(
      [=](float x, float y) { return CircleSdf(x, y, cx - r * 0.35f, cy - r * 0.35f, r * 0.3f); },
      Shade(fill, 0.5f));
  c.FillColor([&](float x, float y) { return band(x, y, true) - 0.7f; }, line);
  c.FillColor([&](float x, float y) { return band(x, y, true); }, ring);
}

// A pale sky with soft diagonal bands, shared by the 100 x 100 tiles.
Canvas PaleSky(int w, int h, Color base, uint32_t seed) {
  Canvas c(w, h);
  c.Paint([=](float x, float y) {
    const float n = PeriodicFbm(x / 25, y / 25, w / 25, h / 25, 3, seed);
    return Mix(Shade(base, 0.25f), Shade(base, -0.06f), n);
  });
  return c;
}

}  // namespace

Canvas DrawPanelGradient() {
  Canvas c(10, 380);
  c.Paint([](float, float y) {
    const float t = y / 380;
    return Mix(Hex(0xFFFFFF), Hex(0x9EA2AE), t * (0.55f + 0.45f * t));
  });
  return c;
}

Canvas DrawPlayPanelTexture() {
  Canvas c(10, 380);
  // Rows are uniform because the panel copies strips from many rows to odd x offsets.
  for (int y = 0; y < 380; ++y) {
    const float t = y / 379.0f;
    Color col = Mix(Hex(0xF4F6FF), Hex(0xB8C2E8), t);
    const float brush = Hash01(y, 0, 9) - 0.5f;
    col = Shade(col, brush * 0.07f);
    for (int x = 0; x < 10; ++x) c.Set(x, y, col);
  }
  return c;
}

Canvas DrawOpeningTile() {
  Canvas c = PaleSky(100, 100, Hex(0xB8C8F4), 61);
  TileWrapped(100, 100, [&](float dx, float dy) {
    CuteStar(c, 26 + dx, 28 + dy, 11, Hex(0xFFD84A), Hex(0xC07A1A));
    Ringed(c, 74 + dx, 72 + dy, 7.5f, Hex(0xFF9ACD), Hex(0xFFF0A0), Hex(0x8A3A7A));
    Twinkle(c, 78 + dx, 20 + dy, 4.5f, Hex(0xFFFFFF));
    Twinkle(c, 22 + dx, 80 + dy, 3.5f, Hex(0xFFFFFF));
    Twinkle(c, 52 + dx, 48 + dy, 2.5f, Hex(0xFFFFFF));
    c.FillColor([=](float x, float y) { return CircleSdf(x, y, 95 + dx, 45 + dy, 1.6f); },
                Hex(0xFFFFFF, 0.9f));
    c.FillColor([=](float x, float y) { return CircleSdf(x, y, 48 + dx, 92 + dy, 1.3f); },
                Hex(0xFFFFFF, 0.9f));
    // Confetti dots in the star and planet colours.
    const float dots[][3] = {{62, 12, 0}, {8, 56, 1}, {90, 88, 2}, {40, 70, 0}, {64, 34, 1}};
    const Color tint[] = {Hex(0xFFE070), Hex(0xFFB0D8), Hex(0xA0E0FF)};
    for (const auto& d : dots)
      c.FillColor([=](float x, float y) { return CircleSdf(x, y, d[0] + dx, d[1] + dy, 1.8f); },
                  tint[static_cast<int>(d[2])]);
  });
  return c;
}

Canvas DrawNameInputTile() {
  Canvas c = PaleSky(100, 100, Hex(0xB4E8D4), 62);
  TileWrapped(100, 100, [&](float dx, float dy) {
    CuteStar(c, 72 + dx, 26 + dy, 9, Hex(0xFFE05A), Hex(0xC07A1A));
    CuteStar(c, 24 + dx, 70 + dy, 7, Hex(0xFFA0C8), Hex(0xB0407A));
    Twinkle(c, 28 + dx, 22 + dy, 4.5f, Hex(0xFFFFFF));
    Twinkle(c, 80 + dx, 78 + dy, 3.5f, Hex(0xFFFFFF));
    c.FillColor([=](float x, float y) { return CircleSdf(x, y, 52 + dx, 50 + dy, 1.6f); },
                Hex(0xFFFFFF, 0.9f));
  });
  return c;
}

Canvas DrawSelectTile() {
  // The select screens lay rows 50 apart with every other row shifted by 30, so the ground is
  // even and the motifs keep clear of the 50-row band's edges; they wrap sideways.
  Canvas c(60, 60, Hex(0xDCD0F6));
  for (float dx : {-60.0f, 0.0f, 60.0f}) {
    CuteStar(c, 17 + dx, 19, 8.5f, Hex(0xFFE05A), Hex(0xB07020));
    Ringed(c, 45 + dx, 36, 5, Hex(0x8AD0FF), Hex(0xFFFFFF), Hex(0x2A5A9A));
    Twinkle(c, 44 + dx, 11, 3.5f, Hex(0xFFFFFF));
    Twinkle(c, 12 + dx, 40, 2.8f, Hex(0xFFFFFF));
  }
  return c;
}

}  // namespace zbx::assets
