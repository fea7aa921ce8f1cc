#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zbx {

// A rendered glyph: 8-bit coverage, with its offset from the pen position on the baseline.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;                   // from the pen x to the first column
  int top = 0;                    // from the baseline up to the first row
  int advance = 0;                // whole pixels (the fraction dropped)
  long advance_64ths = 0;         // the exact advance in 1/64 pixel
  std::vector<uint8_t> coverage;  // width * height, top row first
};

// Renders glyphs of one outline font file with FreeType: the build-time tools' text.
class GlyphRenderer {
 public:
  // Hinting keeps horizontal and vertical strokes on whole pixels (crisp small kanji); without
  // it the outlines keep their true shapes and spacing (large lettering).
  enum class Hinting { kOn, kOff };

  ~GlyphRenderer();
  GlyphRenderer(const GlyphRenderer&) = delete;
  GlyphRenderer& operator=(const GlyphRenderer&) = delete;

  static std::unique_ptr<GlyphRenderer> Open(const std::string& font_path, std::string* error,
                                             Hinting hinting = Hinting::kOn);

  // False when the font has no glyph for c.
  bool Render(char32_t c, int pixel_size, GlyphBitmap* glyph);
  // The same with strokes thickened by embolden_64ths of a pixel in all.
  bool RenderBold(char32_t c, int pixel_size, int embolden_64ths, GlyphBitmap* glyph);
  // Whole pixels above the baseline.
  int Ascender(int pixel_size);
  // The face's line metrics at a size, in 1/64 pixel (descender negative below the baseline).
  long Ascender64ths(int pixel_size);
  long Descender64ths(int pixel_size);

 private:
  GlyphRenderer() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zbx
