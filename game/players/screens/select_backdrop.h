#pragma once

#include <string>

#include "shell/draw/canvas.h"
#include "shell/draw/color.h"
#include "shell/draw/surface.h"

namespace zbx {

// Drawing shared by the player select and stage select screens.

inline constexpr Color kPanelShadow = 0xA2A2A2;
inline constexpr Color kPanelEdge = 0xFFFF80;  // light cyan
inline constexpr Color kPromptBlue = 0xFF0000;

// Repeats the 60 x 60 tile at the surface's top-left over the window: rows 50 pixels apart,
// every odd row taken from x 30 so that it is shifted by half a tile.
void TileSelectBackground(Canvas& canvas);

// A filled box drawn with the canvas's line width: a wide pen widens the box by its half width,
// as it does for an outline.
void FilledBoxWithPen(Canvas& canvas, int x1, int y1, int x2, int y2, Color c);

// `count` strips of `panel_base` (10 wide, `height` high, from (0, src_y)) side by side from
// (x, y), 10 pixels apart.
void CopyPanelStrips(Canvas& canvas, const Surface& panel_base, int src_y, int height, int count,
                     int x, int y);

// The last `width` characters of `text` (ASCII), or all of it when it is shorter: how the
// screens cut levels and scores to a fixed number of digits.
std::string RightChars(const std::string& text, size_t width);

}  // namespace zbx
