#include "tools/assets/canvas.h"

namespace zbx::assets {

Canvas::Canvas(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Canvas::Blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float sa = Clamp01(c.a * coverage);
  if (sa <= 0) return;
  Color& d = pixels_[Index(x, y)];
  const float da = d.a * (1 - sa);
  const float oa = sa + da;
  if (oa <= 0) return;
  d.r = (c.r * sa + d.r * da) / oa;
  d.g = (c.g * sa + d.g * da) / oa;
  d.b = (c.b * sa + d.b * da) / oa;
  d.a = oa;
}

void Canvas::Draw(const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) Blend(x + dx, y + dy, src.Get(x, y));
}

Canvas Canvas::Flattened(Color background) const {
  Canvas out(width_, height_, WithAlpha(background, 1));
  out.Draw(*this, 0, 0);
  return out;
}

}  // namespace zbx::assets
