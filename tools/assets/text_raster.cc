#include "tools/assets/text_raster.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

#include "tools/assets/shapes.h"

namespace zbx::assets {
namespace {

std::string FindFontFile(const std::string& family) {
  static std::map<std::string, std::string> cache;
  if (auto it = cache.find(family); it != cache.end()) return it->second;
  FcInit();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    path = reinterpret_cast<const char*>(file);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  if (path.empty()) throw std::runtime_error("no font for " + family);
  cache[family] = path;
  return path;
}

std::vector<char32_t> DecodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 7);
    for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

struct FtLibrary {
  FT_Library lib = nullptr;
  FtLibrary() {
    if (FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType init failed");
  }
  ~FtLibrary() { FT_Done_FreeType(lib); }
};

}  // namespace

TextMask RenderText(const std::string& utf8, const std::string& family, int pixel_size, bool bold) {
  static FtLibrary ft;
  FT_Face face = nullptr;
  const std::string path = FindFontFile(family);
  if (FT_New_Face(ft.lib, path.c_str(), 0, &face)) throw std::runtime_error("cannot load " + path);
  std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> owner(face, FT_Done_Face);
  FT_Set_Pixel_Sizes(face, 0, pixel_size);

  const int ascent = static_cast<int>(std::ceil(face->size->metrics.ascender / 64.0));
  const int descent = static_cast<int>(std::ceil(-face->size->metrics.descender / 64.0));
  const int pad = bold ? 2 : 1;
  struct Placed {
    std::vector<float> cov;
    int w, h, left, top;
  };
  std::vector<Placed> glyphs;
  int pen = pad;
  for (char32_t cp : DecodeUtf8(utf8)) {
    if (FT_Load_Char(face, cp, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING)) continue;
    if (bold && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
      FT_Outline_Embolden(&face->glyph->outline, pixel_size * 3);
    FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
    const FT_Bitmap& bm = face->glyph->bitmap;
    Placed p{{},
             static_cast<int>(bm.width),
             static_cast<int>(bm.rows),
             pen + face->glyph->bitmap_left,
             ascent - face->glyph->bitmap_top + pad};
    p.cov.resize(static_cast<size_t>(p.w) * p.h);
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) p.cov[y * p.w + x] = bm.buffer[y * bm.pitch + x] / 255.0f;
    glyphs.push_back(std::move(p));
    pen += static_cast<int>(std::lround(face->glyph->advance.x / 64.0)) + (bold ? 1 : 0);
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
