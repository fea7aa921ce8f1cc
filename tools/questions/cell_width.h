#pragma once

#include <string_view>

namespace zbx {

// Display cells of one character in the fixed-pitch font: its Shift-JIS byte count
// (1 for half-width, 2 for full-width). 0 when the character has no Shift-JIS form.
int CellWidth(char32_t c);
// Sum of CellWidth over the text; -1 when any character has no Shift-JIS form.
int CellWidth(std::u32string_view text);

}  // namespace zbx
