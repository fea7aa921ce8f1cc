#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/draw/font_desc.h"
#include "shell/draw/geometry.h"

namespace zbx {

// The coverage of a rendered line of text: one byte (0 transparent .. 255 solid) per pixel.
// Its width is the advance width. The text cell is the font's line height; some fonts draw
// descenders ("g", "y") below what their metrics admit, so the mask may hold rows past the
// cell to keep that ink, and layout goes by the cell.
struct TextMask {
  int width = 0;
  int height = 0;       // rows of coverage
  int cell_height = 0;  // the line's height; 0: the same as height
  std::vector<uint8_t> coverage;

  int cell() const { return cell_height > 0 ? cell_height : height; }
};

// Turns text into coverage masks. The backend implements it with real fonts; drawing code only
// blends the masks, so it stays free of any font library.
class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  virtual Size Measure(const FontDesc& font, std::string_view utf8) = 0;
  virtual TextMask Render(const FontDesc& font, std::string_view utf8) = 0;
};

}  // namespace zbx
