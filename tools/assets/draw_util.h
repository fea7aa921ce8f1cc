#pragma once

#include "tools/assets/canvas.h"
#include "tools/assets/shapes.h"

namespace zbx::assets {

// Places a design drawn in its own units at (ox, oy) with a scale: distances come back in pixels.
struct Place {
  float ox = 0, oy = 0, s = 1;

  template <class Sdf>
  auto operator()(Sdf sdf) const {
    return [=, *this](float px, float py) { return sdf((px - ox) / s, (py - oy) / s) * s; };
  }
  template <class Shade>
  auto Shader(Shade shade) const {
    return [=, *this](float px, float py) { return shade((px - ox) / s, (py - oy) / s); };
  }
};

// A filled shape with an outline of the given width drawn around its edge (inside the shape).
template <class Sdf, class Shade>
void Outlined(Canvas& c, Sdf sdf, Shade fill, Color line, float width) {
  c.FillColor(sdf, line);
  c.Fill([&](float x, float y) { return sdf(x, y) + width; }, fill);
}

template <class Sdf>
void OutlinedColor(Canvas& c, Sdf sdf, Color fill, Color line, float width) {
  Outlined(
      c, sdf, [fill](float, float) { return fill; }, line, width);
}

// A soft round glow: alpha falls from a at the centre to 0 at radius r.
inline void Glow(Canvas& c, float cx, float cy, float r, Color col, float a) {
  c.Fill([&](float x, float y) { return CircleSdf(x, y, cx, cy, r); },
         [&](float x, float y) {
           const float t = 1 - Clamp01(Length(x - cx, y - cy) / r);
           return WithAlpha(col, a * t * t);
         },
         cx - r, cy - r, cx + r, cy + r);
}

// A four-pointed twinkle of radius r: two thin rhombi crossed, with a round heart.
inline void Twinkle(Canvas& c, float cx, float cy, float r, Color col) {
  const float w = std::max(1.1f, r * 0.22f);
  const float norm = 1.0f / std::sqrt(1 / (w * w) + 1 / (r * r));
  auto sdf = [=](float x, float y) {
    const float dx = std::abs(x - cx), dy = std::abs(y - cy);
    const float vertical = (dx / w + dy / r - 1) * norm;
    const float horizontal = (dy / w + dx / r - 1) * norm;
    return std::min({vertical, horizontal, Length(dx, dy) - std::max(0.9f, r * 0.28f)});
  };
  c.FillColor(sdf, col, cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1);
}

}  // namespace zbx::assets
