#include "shell/backends/fonts/font_face_table.h"

#include <array>
#include <cmath>

namespace zbx {

FontFace LookUpFontFace(std::string_view name) {
  struct Entry {
    std::string_view name;
    std::string_view family;
    std::string_view fallback;
  };
  static constexpr std::array<Entry, 8> kTable = {{
      {"ＭＳ ゴシック", "IPAGothic", ""},
      {"ＭＳ Ｐゴシック", "IPAPGothic", ""},
      {"ＭＳ 明朝", "IPAMincho", ""},
      {"ＭＳ Ｐ明朝", "IPAPMincho", ""},
      {"MS Sans Serif", "DejaVu Sans", "IPAPGothic"},
      {"MS Gothic", "IPAGothic", ""},
      {"MS PGothic", "IPAPGothic", ""},
      {"MS UI Gothic", "IPAPGothic", ""},
  }};
  for (const Entry& e : kTable)
    if (e.name == name) return {std::string(e.family), std::string(e.fallback)};
  return {"IPAPGothic", ""};
}

int PointsToPixels(double points) {
  const int px = static_cast<int>(std::lround(points * 96.0 / 72.0));
  return px < 1 ? 1 : px;
}

}  // namespace zbx
