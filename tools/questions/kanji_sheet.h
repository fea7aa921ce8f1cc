#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/common/bmp8_file.h"
#include "tools/common/glyph_renderer.h"

namespace zbx {

inline constexpr int kPictureWidth = 32;
inline constexpr int kPictureHeight = 50;
inline constexpr int kTallPictureHeight = 74;  // grade 1, level index 8
inline constexpr int kPictureStep = 35;
inline constexpr int kMinSheetWidth = 347;

// Height of the pictures of a level: the game shows grade 1's level index 8 taller.
int PictureHeight(int grade, int level_index);

// The palette indices a kanji picture is drawn with, picked from the shared palette.
struct PictureInks {
  uint8_t outline, frame, face, ink, ink_soft, hull, hull_light, barrel;
};
PictureInks PickInks(const std::array<uint32_t, 256>& palette);

// Draws one kanji picture (32 wide, `height` tall) with its top-left corner at (x, y).
void DrawKanjiPicture(GlyphRenderer& font, char32_t kanji, const PictureInks& inks, int height,
                      int x, int y, Indexed8Image* sheet);

// K<n>PIC.DAT: the effect band of `effects` at the top (remapped to `palette` where its own
// palette differs), then each level's pictures at (35·i, 50 + 50·l). Index 0 is transparent.
bool BuildKanjiSheet(int grade, const std::vector<std::vector<char32_t>>& levels,
                     const std::array<uint32_t, 256>& palette, const Indexed8Image& effects,
                     GlyphRenderer& font, Indexed8Image* sheet, std::string* error);

}  // namespace zbx
