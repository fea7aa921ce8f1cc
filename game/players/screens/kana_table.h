#pragma once

#include <string_view>

namespace zbx {

// Captions of the on-screen keyboard of the new-player screen: 20 rows of five keys, rows 0..9
// the left block and 10..19 the right block; mode 0 hiragana, 1 katakana.
inline constexpr int kKanaRows = 20;
inline constexpr int kKanaColumns = 5;

std::string_view KanaCaption(int row, int column, int mode);

}  // namespace zbx
