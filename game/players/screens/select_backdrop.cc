#include "game/players/screens/select_backdrop.h"

#include <algorithm>
#include <string>

namespace zbx {

void TileSelectBackground(Canvas& canvas) {
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 11; ++j)
      canvas.CopyFrom(60 * j, 50 * i, 60, 60, canvas, i % 2 == 0 ? 0 : 30, 0);
}

void FilledBoxWithPen(Canvas& canvas, int x1, int y1, int x2, int y2, Color c) {
  const int grow = (canvas.draw_width - 1) / 2;
  canvas.FilledBox(std::min(x1, x2) - grow, std::min(y1, y2) - grow, std::max(x1, x2) + grow,
                   std::max(y1, y2) + grow, c);
}

void CopyPanelStrips(Canvas& canvas, const Surface& panel_base, int src_y, int height, int count,
                     int x, int y) {
  for (int k = 0; k < count; ++k) canvas.CopyFrom(x + 10 * k, y, 10, height, panel_base, 0, src_y);
}

std::string RightChars(const std::string& text, size_t width) {
  return text.size() <= width ? text : text.substr(text.size() - width);
}

}  // namespace zbx
