#include "tools/questions/kanji_sheet.h"

#include <algorithm>
#include <climits>

namespace zbx {

namespace {

constexpr int kGlyphSize = 28;
constexpr int kPlateHeight = 34;
constexpr int kEmbolden = 32;  // 64ths of a pixel

uint8_t Nearest(const std::array<uint32_t, 256>& palette, uint32_t rgb) {
  int best = 1;
  long best_d = LONG_MAX;
  for (int i = 1; i < 256; ++i) {  // 0 is the transparent colour, never an ink
    const long dr = static_cast<long>((palette[i] >> 16) & 0xFF) - ((rgb >> 16) & 0xFF);
    const long dg = static_cast<long>((palette[i] >> 8) & 0xFF) - ((rgb >> 8) & 0xFF);
    const long db = static_cast<long>(palette[i] & 0xFF) - (rgb & 0xFF);
    const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return static_cast<uint8_t>(best);
}

void Fill(Indexed8Image* img, int x0, int y0, int x1, int y1, uint8_t c) {
  for (int y = std::max(0, y0); y <= std::min(img->height - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(img->width - 1, x1); ++x) img->At(x, y) = c;
}

// A plate with cut corners: dark outline, coloured frame, pale face.
void DrawPlate(const PictureInks& inks, int x, int y, Indexed8Image* img) {
  const int w = kPictureWidth, h = kPlateHeight;
  Fill(img, x + 1, y, x + w - 2, y + h - 1, inks.outline);
  Fill(img, x, y + 1, x + w - 1, y + h - 2, inks.outline);
  Fill(img, x + 2, y + 1, x + w - 3, y + h - 2, inks.frame);
  Fill(img, x + 1, y + 2, x + w - 2, y + h - 3, inks.frame);
  Fill(img, x + 2, y + 2, x + w - 3, y + h - 3, inks.face);
}

// Below the plate: a hull and a barrel pointing down at the pupil's ship.
void DrawHull(const PictureInks& inks, int height, int x, int y, Indexed8Image* img) {
  const int top = y + kPlateHeight;
  const int hull_rows = 6;
  for (int r = 0; r < hull_rows; ++r) {
    const int inset = 3 + r;
    Fill(img, x + inset - 1, top + r, x + kPictureWidth - inset, top + r, inks.outline);
    Fill(img, x + inset, top + r, x + kPictureWidth - inset - 1, top + r,
         r == 0 ? inks.hull_light : inks.hull);
  }
  const int barrel_top = top + hull_rows;
  const int bottom = y + height - 1;
  Fill(img, x + 13, barrel_top, x + 18, bottom, inks.outline);
  Fill(img, x + 14, barrel_top, x + 17, bottom - 1, inks.barrel);
  Fill(img, x + 14, barrel_top, x + 14, bottom - 1, inks.hull_light);
}

void DrawGlyph(GlyphRenderer& font, char32_t kanji, const PictureInks& inks, int x, int y,
               Indexed8Image* img) {
  GlyphBitmap g;
  // Slightly bolder than the regular face: thin strokes flicker on the moving field.
  if (!font.RenderBold(kanji, kGlyphSize, kEmbolden, &g)) return;
  // Centre the ink box on the face (28 x 30 inside the frame).
  const int face_x = x + 2, face_y = y + 2, face_w = kPictureWidth - 4, face_h = kPlateHeight - 4;
  const int ox = face_x + (face_w - g.width) / 2;
  const int oy = face_y + (face_h - g.height) / 2;
  for (int gy = 0; gy < g.height; ++gy) {
    for (int gx = 0; gx < g.width; ++gx) {
      const int px = ox + gx, py = oy + gy;
      if (px < face_x || px >= face_x + face_w || py < face_y || py >= face_y + face_h) continue;
      const uint8_t cov = g.coverage[static_cast<size_t>(gy) * g.width + gx];
      if (cov >= 112)
        img->At(px, py) = inks.ink;
      else if (cov >= 48)
        img->At(px, py) = inks.ink_soft;
    }
  }
}

}  // namespace

int PictureHeight(int grade, int level_index) {
  return grade == 1 && level_index == 8 ? kTallPictureHeight : kPictureHeight;
}

PictureInks PickInks(const std::array<uint32_t, 256>& palette) {
  PictureInks k;
  k.outline = Nearest(palette, 0x101018);
  k.frame = Nearest(palette, 0xFF9020);
  k.face = Nearest(palette, 0xFFFFF0);
  k.ink = Nearest(palette, 0x000000);
  k.ink_soft = Nearest(palette, 0x707070);
  k.hull = Nearest(palette, 0x6070A0);
  k.hull_light = Nearest(palette, 0xB0C0E0);
  k.barrel = Nearest(palette, 0xA0A0A8);
  return k;
}

void DrawKanjiPicture(GlyphRenderer& font, char32_t kanji, const PictureInks& inks, int height,
                      int x, int y, Indexed8Image* sheet) {
  DrawPlate(inks, x, y, sheet);
  DrawGlyph(font, kanji, inks, x, y, sheet);
  DrawHull(inks, height, x, y, sheet);
}

bool BuildKanjiSheet(int grade, const std::vector<std::vector<char32_t>>& levels,
                     const std::array<uint32_t, 256>& palette, const Indexed8Image& effects,
                     GlyphRenderer& font, Indexed8Image* sheet, std::string* error) {
  const int level_count = static_cast<int>(levels.size());
  if (level_count < 1 || level_count > 20) {
    *error = "a kanji sheet holds 1 to 20 levels";
    return false;
  }
  // The tall pictures reach 24 pixels into the next band, so no level may follow them.
  if (grade == 1 && level_count > 9) {
    *error = "grade 1 cannot have a level after level index 8: its tall pictures overlap it";
    return false;
  }
  int height = 50 * (level_count + 1);
  for (int l = 0; l < level_count; ++l)
    height = std::max(height, 50 + 50 * l + PictureHeight(grade, l));
  const int width = std::max(kMinSheetWidth, effects.width);
  *sheet = MakeIndexed8Image(width, height, palette);

  // Map the effect band into the shared palette (it should already be in it).
  std::array<uint8_t, 256> remap{};
  for (int i = 0; i < 256; ++i)
    remap[i] = (i == 0)                           ? 0
               : effects.palette[i] == palette[i] ? i
                                                  : Nearest(palette, effects.palette[i]);
  for (int y = 0; y < std::min(effects.height, 50); ++y)
    for (int x = 0; x < effects.width; ++x) sheet->At(x, y) = remap[effects.At(x, y)];
  // The game takes the transparent index from the top-left pixel.
  sheet->At(0, 0) = 0;

  const PictureInks inks = PickInks(palette);
  for (int l = 0; l < level_count; ++l) {
    if (levels[l].size() > 10) {
      *error = "a level holds at most 10 kanji";
      return false;
    }
    for (size_t i = 0; i < levels[l].size(); ++i)
      DrawKanjiPicture(font, levels[l][i], inks, PictureHeight(grade, l),
                       kPictureStep * static_cast<int>(i), 50 + 50 * l, sheet);
  }
  return true;
}

}  // namespace zbx
