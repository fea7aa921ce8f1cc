#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/draw/font_desc.h"
#include "shell/draw/geometry.h"

namespace zbx {

// The coverage of a rendered line of text: one byte (0 transparent .. 255 solid) per pixel.
// Its size is the text cell: the advance width by the font's line height.
struct TextMask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;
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
