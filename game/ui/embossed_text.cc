#include "game/ui/embossed_text.h"

namespace zbx {

void DrawEmbossedText(Canvas& target, bool raised, int x, int y, Color face, Color back, int offset,
                      std::string_view text) {
  target.DrawText(x, y, text, back);
  const int d = raised ? offset : -offset;
  target.DrawText(x + d, y + d, text, face);
}

}  // namespace zbx
