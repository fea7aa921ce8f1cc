#pragma once

#include <string>
#include <vector>

#include "tools/assets/canvas.h"

namespace zbx::assets {

// A line of text rendered to coverage values (0..1); the origin is the mask's top-left.
struct TextMask {
  int width = 0;
  int height = 0;
  int baseline = 0;  // rows from the top to the baseline
  std::vector<float> coverage;

  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return coverage[static_cast<size_t>(y) * width + x];
  }
};

// Renders UTF-8 text with the installed font of that family (found through fontconfig) at a
// pixel size of the em square. Bold thickens the outlines. Throws std::runtime_error when no
// font can be loaded.
TextMask RenderText(const std::string& utf8, const std::string& family, int pixel_size,
                    bool bold = false);

// Draws the mask with its top-left at (x, y); an outline of outline_px pixels is drawn first
// when outline.a > 0.
void DrawText(Canvas& canvas, const TextMask& mask, int x, int y, Color face,
              Color outline = Color{0, 0, 0, 0}, float outline_px = 0);

// The smallest box holding ink: left, top, right (exclusive), bottom (exclusive).
struct InkBox {
  int left = 0, top = 0, right = 0, bottom = 0;
};
InkBox InkBounds(const TextMask& mask);

}  // namespace zbx::assets
