#include "tools/assets/text_raster.h"

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

#include "shell/backends/fonts/font_file.h"
#include "shell/text/utf8.h"
#include "tools/assets/shapes.h"
#include "tools/common/glyph_renderer.h"

namespace zbx::assets {
namespace {

// Unhinted outlines: the lettering of the art keeps its true shapes and spacing.
GlyphRenderer& FontOf(const std::string& family) {
  static std::map<std::string, std::unique_ptr<GlyphRenderer>> fonts;
  std::unique_ptr<GlyphRenderer>& font = fonts[family];
  if (!font) {
    const std::string path = FindFontFile(family);
    if (path.empty()) throw std::runtime_error("no font for " + family);
    std::string error;
    font = GlyphRenderer::Open(path, &error, GlyphRenderer::Hinting::kOff);
    if (!font) throw std::runtime_error(error);
  }
  return *font;
}

}  // namespace

TextMask RenderText(const std::string& utf8, const std::string& family, int pixel_size, bool bold) {
  GlyphRenderer& font = FontOf(family);
  const int ascent = static_cast<int>(std::ceil(font.Ascender64ths(pixel_size) / 64.0));
  const int descent = static_cast<int>(std::ceil(-font.Descender64ths(pixel_size) / 64.0));
  const int pad = bold ? 2 : 1;
  struct Placed {
    std::vector<float> cov;
    int w, h, left, top;
  };
  std::vector<Placed> glyphs;
  int pen = pad;
  for (char32_t cp : DecodeUtf8(utf8)) {
    GlyphBitmap g;
    if (!font.RenderBold(cp, pixel_size, bold ? pixel_size * 3 : 0, &g)) continue;
    Placed p{{}, g.width, g.height, pen + g.left, ascent - g.top + pad};
    p.cov.resize(g.coverage.size());
    for (size_t i = 0; i < g.coverage.size(); ++i) p.cov[i] = g.coverage[i] / 255.0f;
    glyphs.push_back(std::move(p));
    pen += static_cast<int>(std::lround(g.advance_64ths / 64.0)) + (bold ? 1 : 0);
  }
  TextMask mask;
  mask.width = pen + pad;
  mask.height = ascent + descent + 2 * pad;
  mask.baseline = ascent + pad;
  mask.coverage.assign(static_cast<size_t>(mask.width) * mask.height, 0);
  for (const Placed& g : glyphs) {
    for (int y = 0; y < g.h; ++y) {
      for (int x = 0; x < g.w; ++x) {
        const int tx = g.left + x, ty = g.top + y;
        if (tx < 0 || ty < 0 || tx >= mask.width || ty >= mask.height) continue;
        float& c = mask.coverage[static_cast<size_t>(ty) * mask.width + tx];
        c = std::min(1.0f, c + g.cov[y * g.w + x]);
      }
    }
  }
  return mask;
}

void DrawText(Canvas& canvas, const TextMask& mask, int x, int y, Color face, Color outline,
              float outline_px) {
  if (outline.a > 0 && outline_px > 0) {
    const int r = static_cast<int>(std::ceil(outline_px));
    for (int my = -r; my < mask.height + r; ++my) {
      for (int mx = -r; mx < mask.width + r; ++mx) {
        float best = 0;
        for (int dy = -r; dy <= r; ++dy) {
          for (int dx = -r; dx <= r; ++dx) {
            const float d = Length(static_cast<float>(dx), static_cast<float>(dy));
            const float w = Clamp01(outline_px + 0.5f - d);
            best = std::max(best, mask.At(mx + dx, my + dy) * w);
          }
        }
        if (best > 0) canvas.Blend(x + mx, y + my, outline, best);
      }
    }
  }
  for (int my = 0; my < mask.height; ++my)
    for (int mx = 0; mx < mask.width; ++mx)
      if (float c = mask.At(mx, my); c > 0) canvas.Blend(x + mx, y + my, face, c);
}

InkBox InkBounds(const TextMask& mask) {
  InkBox box{mask.width, mask.height, 0, 0};
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (mask.At(x, y) > 0.25f) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
    }
  }
  if (box.right == 0) box = InkBox{};
  return box;
}

}  // namespace zbx::assets
