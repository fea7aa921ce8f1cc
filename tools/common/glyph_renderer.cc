#include "tools/common/glyph_renderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace zbx {

struct GlyphRenderer::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Int32 load_flags = FT_LOAD_DEFAULT;
};

GlyphRenderer::~GlyphRenderer() {
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

std::unique_ptr<GlyphRenderer> GlyphRenderer::Open(const std::string& font_path, std::string* error,
                                                   Hinting hinting) {
  std::unique_ptr<GlyphRenderer> r(new GlyphRenderer);
  r->impl_ = std::make_unique<Impl>();
  if (hinting == Hinting::kOff) r->impl_->load_flags = FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING;
  if (FT_Init_FreeType(&r->impl_->library) != 0) {
    *error = "FreeType did not start";
    return nullptr;
  }
  if (FT_New_Face(r->impl_->library, font_path.c_str(), 0, &r->impl_->face) != 0) {
    *error = "cannot open font " + font_path;
    return nullptr;
  }
  return r;
}

bool GlyphRenderer::Render(char32_t c, int pixel_size, GlyphBitmap* glyph) {
  return RenderBold(c, pixel_size, 0, glyph);
}

bool GlyphRenderer::RenderBold(char32_t c, int pixel_size, int embolden_64ths, GlyphBitmap* glyph) {
  FT_Face face = impl_->face;
  FT_Set_Pixel_Sizes(face, 0, pixel_size);
  const FT_UInt index = FT_Get_Char_Index(face, c);
  if (index == 0) return false;
  if (FT_Load_Glyph(face, index, impl_->load_flags) != 0) return false;
  if (embolden_64ths > 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
    FT_Outline_Embolden(&face->glyph->outline, embolden_64ths);
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bm = face->glyph->bitmap;
  glyph->width = static_cast<int>(bm.width);
  glyph->height = static_cast<int>(bm.rows);
  glyph->left = face->glyph->bitmap_left;
  glyph->top = face->glyph->bitmap_top;
  glyph->advance = static_cast<int>(face->glyph->advance.x >> 6);
  glyph->advance_64ths = face->glyph->advance.x;
  glyph->coverage.assign(static_cast<size_t>(glyph->width) * glyph->height, 0);
  for (int y = 0; y < glyph->height; ++y)
    for (int x = 0; x < glyph->width; ++x)
      glyph->coverage[static_cast<size_t>(y) * glyph->width + x] = bm.buffer[y * bm.pitch + x];
  return true;
}

int GlyphRenderer::Ascender(int pixel_size) {
  return static_cast<int>(Ascender64ths(pixel_size) >> 6);
}

long GlyphRenderer::Ascender64ths(int pixel_size) {
  FT_Set_Pixel_Sizes(impl_->face, 0, pixel_size);
  return impl_->face->size->metrics.ascender;
}

long GlyphRenderer::Descender64ths(int pixel_size) {
  FT_Set_Pixel_Sizes(impl_->face, 0, pixel_size);
  return impl_->face->size->metrics.descender;
}

}  // namespace zbx
