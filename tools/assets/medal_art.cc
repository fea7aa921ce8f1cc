#include <cmath>
#include <vector>

#include "tools/assets/draw_util.h"
#include "tools/assets/field_art.h"

namespace zbx::assets {
namespace {

constexpr Color kLine = Hex(0x5A3406);
constexpr float kCx = 100.5f, kCy = 121.0f;

Color Gold(float t) {  // 0 bright .. 1 deep
  if (t < 0.5f) return Mix(Hex(0xFFF6B0), Hex(0xFFC830), t * 2);
  return Mix(Hex(0xFFC830), Hex(0xB8720A), (t - 0.5f) * 2);
}

void Ribbon(Canvas& c) {
  // Two straps from the ring at the top centre down behind the medal.
  const std::vector<Point> left = {{92, 8}, {104, 8}, {70, 70}, {44, 60}};
  const std::vector<Point> right = {{97, 8}, {109, 8}, {157, 60}, {131, 70}};
  for (const auto* strap : {&left, &right}) {
    auto sdf = [strap](float x, float y) { return PolygonSdf(x, y, *strap); };
    Outlined(
        c, sdf,
        [strap](float x, float y) {
          // Stripes across the strap: red, white, blue.
          const Point& a = (*strap)[0];
          const Point& b = (*strap)[3];
          const float ux = b.x - a.x, uy = b.y - a.y;
          const float len = Length(ux, uy);
          const float across = std::abs(((x - a.x) * uy - (y - a.y) * ux) / len);
          const float t = across / 26.0f;
          if (t < 0.33f) return Hex(0xE8283C);
          if (t < 0.45f) return Hex(0xFFFFFF);
          if (t < 0.78f) return Hex(0x2A5AD8);
          if (t < 0.9f) return Hex(0xFFFFFF);
          return Hex(0xE8283C);
        },
        Hex(0x2A1030), 1.4f);
  }
  // The ring the ship carries.
  auto ring = [](float x, float y) { return std::abs(CircleSdf(x, y, 100.5f, 9.0f, 6.5f)) - 2.4f; };
  Outlined(
      c, ring, [](float x, float y) { return Gold(Clamp01((y - 3) / 13)); }, kLine, 1.2f);
}

void Rosette(Canvas& c) {
  // Scalloped outer rim.
  auto rim = [](float x, float y) {
    const float a = std::atan2(y - kCy, x - kCx);
    const float r = 92.5f + 5.0f * std::abs(std::cos(a * 12));
    return Length(x - kCx, y - kCy) - r;
  };
  Outlined(
      c, rim,
      [](float x, float y) { return Gold(Clamp01(0.35f + ((x - kCx) + (y - kCy)) / 260.0f)); },
      kLine, 1.6f);
  // Face with a soft radial shine from the upper left.
  auto face = [](float x, float y) { return CircleSdf(x, y, kCx, kCy, 80); };
  Outlined(
      c, face,
      [](float x, float y) {
        const float d = Length(x - (kCx - 28), y - (kCy - 30)) / 120.0f;
        return Gold(Clamp01(0.15f + d * 0.9f));
      },
      kLine, 1.4f);
  // Inner embossed ring: light on the lower right, dark on the upper left.
  auto inner = [](float x, float y) { return std::abs(CircleSdf(x, y, kCx, kCy, 71)) - 1.6f; };
  c.Fill(inner, [](float x, float y) {
    return (x - kCx) + (y - kCy) > 0 ? Hex(0xFFF4C0) : Hex(0xB8780E);
  });
  // Dots around the face.
  for (int i = 0; i < 36; ++i) {
    const float a = static_cast<float>(2 * M_PI) * i / 36;
    const float px = kCx + 75.5f * std::cos(a), py = kCy + 75.5f * std::sin(a);
    c.FillColor([=](float x, float y) { return CircleSdf(x, y, px, py, 1.2f); }, Hex(0xFFF0A0));
  }
}

void Laurel(Canvas& c, float side) {
  // Leaves along an arc beside the star, from the banner up to the star's arms.
  const float cx = kCx, cy = kCy - 12, r = 58;
  for (int i = 0; i < 6; ++i) {
    const float deg = 150 + 13.0f * i;  // lower left round to upper left
    const float a = deg * static_cast<float>(M_PI) / 180;
    const float px = cx + side * -std::abs(r * std::cos(a)), py = cy - r * std::sin(a);
    const float ang = side > 0 ? a + 1.9f : static_cast<float>(M_PI) - a - 1.9f;
    const float ca = std::cos(ang), sa = std::sin(ang);
    auto leaf = [=](float x, float y) {
      const float u = (x - px) * ca + (y - py) * sa, v = -(x - px) * sa + (y - py) * ca;
      return EllipseSdf(u, v, 0, 0, 8.0f, 3.4f);
    };
    Outlined(
        c, leaf,
        [=](float x, float y) {
          return Mix(Hex(0xFFF0A0), Hex(0xE8A820), Clamp01((y - py + 4) / 8));
        },
        Hex(0xA86A0A), 1.1f);
  }
}

void Star(Canvas& c) {
  const auto star = StarPoints(kCx, kCy - 18, 5, 40, 17);
  auto sdf = [&](float x, float y) { return PolygonSdf(x, y, star) - 1.5f; };
  c.FillColor([&](float x, float y) { return PolygonSdf(x - 2.5f, y - 3, star) - 1.5f; },
              Hex(0xA0600A, 0.8f));  // drop shadow on the face
  Outlined(
      c, sdf,
      [](float x, float y) {
        // Bevelled: facets lit from the upper left.
        const float dx = x - kCx, dy = y - (kCy - 18);
        const float a = std::atan2(dy, dx);
        const float facet = std::cos(std::round(a / (M_PI / 5)) * (M_PI / 5) + 2.3f);
        return Mix(Hex(0xFFFCE0), Hex(0xFFB01E), Clamp01(0.5f - facet * 0.5f));
      },
      kLine, 1.5f);
  Twinkle(c, kCx - 14, kCy - 38, 7, Hex(0xFFFFFF));
  Twinkle(c, kCx + 36, kCy - 48, 5, Hex(0xFFFFFF));
  Twinkle(c, kCx - 46, kCy - 8, 4, Hex(0xFFFFF0));
}

void Banner(Canvas& c) {
  // Tails that stick out from under the name plate; the plate itself is a separate picture.
  const float top = kMedalPlateY + 2, bottom = kMedalPlateY + 38;
  const std::vector<Point> left = {{kMedalPlateX + 4.f, top + 6},
                                   {8, top + 6},
                                   {20, (top + bottom) / 2 + 6},
                                   {8, bottom + 6},
                                   {kMedalPlateX + 4.f, bottom + 6}};
  const std::vector<Point> right = {{kMedalPlateX + 122.f, top + 6},
                                    {193, top + 6},
                                    {181, (top + bottom) / 2 + 6},
                                    {193, bottom + 6},
                                    {kMedalPlateX + 122.f, bottom + 6}};
  for (const auto* tail : {&left, &right}) {
    OutlinedColor(
        c, [tail](float x, float y) { return PolygonSdf(x, y, *tail); }, Hex(0x16207A),
        Hex(0x0A0E3A), 1.4f);
  }
  // The plate's place: the same deep blue, framed in gold like the plate picture.
  auto plate = [](float x, float y) {
    return RoundBoxSdf(x, y, kMedalPlateX, kMedalPlateY, kMedalPlateX + 126, kMedalPlateY + 40, 3);
  };
  OutlinedColor(c, plate, Hex(0x1E2C94), Hex(0xFFD23C), 3.0f);
}

}  // namespace

Canvas DrawMedal() {
  Canvas c(201, 220);
  Ribbon(c);
  Rosette(c);
  Laurel(c, 1);
  Laurel(c, -1);
  Star(c);
  Banner(c);
  return c;
}

}  // namespace zbx::assets
