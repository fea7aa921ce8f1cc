#pragma once

#include <string_view>

#include "shell/draw/canvas.h"

namespace zbx {

// Raised or engraved text: the text in the back colour at (x, y), then in the face colour
// `offset` pixels down-right (raised) or up-left (engraved), in the canvas's current font.
// A white back colour under a dark face, engraved, looks cut into the surface.
void DrawEmbossedText(Canvas& target, bool raised, int x, int y, Color face, Color back,
                      int offset, std::string_view text);

}  // namespace zbx
