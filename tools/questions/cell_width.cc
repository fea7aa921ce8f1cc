#include "tools/questions/cell_width.h"

#include "game/shell/text/shift_jis.h"
#include "tools/questions/kana_text.h"

namespace zbx {

int CellWidth(char32_t c) {
  if (c < 0x80) return 1;
  const auto width = ShiftJisWidth(EncodeUtf8(c));
  return width ? static_cast<int>(*width) : 0;
}

int CellWidth(std::u32string_view text) {
  int total = 0;
  for (char32_t c : text) {
    const int w = CellWidth(c);
    if (w == 0) return -1;
    total += w;
  }
  return total;
}

}  // namespace zbx
