#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assets/color.h"

namespace zbx::assets {

// A floating-point RGBA picture that shapes are painted onto with anti-aliased edges.
class Canvas {
 public:
  Canvas(int width, int height, Color fill = Color{0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  Color Get(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, Color c) { pixels_[Index(x, y)] = c; }

  // Source-over with the colour's alpha scaled by coverage; outside pixels are ignored.
  void Blend(int x, int y, Color c, float coverage = 1.0f);

  // Paints a shape given by a signed distance in pixels (negative inside), one pixel of
  // anti-aliasing, with a colour that may vary per pixel. The box limits the work.
  template <class Sdf, class Shade>
  void Fill(Sdf sdf, Shade shade, float x0 = -1e9f, float y0 = -1e9f, float x1 = 1e9f,
            float y1 = 1e9f) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y) {
      for (int x = ix0; x <= ix1; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float coverage = std::clamp(0.5f - sdf(px, py), 0.0f, 1.0f);
        if (coverage > 0) Blend(x, y, shade(px, py), coverage);
      }
    }
  }

  template <class Sdf>
  void FillColor(Sdf sdf, Color c, float x0 = -1e9f, float y0 = -1e9f, float x1 = 1e9f,
                 float y1 = 1e9f) {
    Fill(
        sdf, [c](float, float) { return c; }, x0, y0, x1, y1);
  }

  // Every pixel set from a function of its centre.
  template <class Shade>
  void Paint(Shade shade) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) Set(x, y, shade(x + 0.5f, y + 0.5f));
  }

  // Draws src at (dx, dy) with source-over.
  void Draw(const Canvas& src, int dx, int dy);

  // The same picture over an opaque colour.
  Canvas Flattened(Color background) const;

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_;
  int height_;
  std::vector<Color> pixels_;
};

}  // namespace zbx::assets
