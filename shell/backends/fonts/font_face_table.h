#pragma once

#include <string>
#include <string_view>

namespace zbx {

// Which installed font family stands for a face name the screens use.
struct FontFace {
  std::string family;     // fontconfig family name
  std::string fallback;   // family for glyphs the first one lacks ("" = none)
};

// "ＭＳ ゴシック" → IPAGothic (fixed pitch), "ＭＳ Ｐゴシック" → IPAPGothic, "ＭＳ 明朝" → IPAMincho,
// "ＭＳ Ｐ明朝" → IPAPMincho, "MS Sans Serif" → a plain sans with IPAPGothic for Japanese text.
// Any other name is drawn in IPAPGothic.
FontFace LookUpFontFace(std::string_view name);

// Point size to the pixel size of the font's em square at 96 dots per inch.
int PointsToPixels(double points);

}  // namespace zbx
