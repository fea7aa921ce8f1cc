#pragma once

#include <cstdint>

namespace zbx {

// Colours as the screens give them: 0x00BBGGRR.
using Color = uint32_t;

constexpr Color RGB(int red, int green, int blue) {
  return static_cast<Color>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// Surfaces hold 0x00RRGGBB pixels (what the display and PNG files take); the two forms differ
// only in the order of red and blue.
constexpr uint32_t ToPixel(Color c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr Color FromPixel(uint32_t p) { return ToPixel(p); }

namespace colors {
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kButtonFace = 0xC0C0C0;
inline constexpr Color kButtonShadow = 0x808080;
inline constexpr Color kButtonHighlight = 0xFFFFFF;
inline constexpr Color kDarkShadow = 0x404040;
inline constexpr Color kActiveCaption = 0x800000;    // dark blue
inline constexpr Color kInactiveCaption = 0x808080;  // grey
inline constexpr Color kDesktop = 0x808000;          // teal
inline constexpr Color kGrayText = 0x808080;
}  // namespace colors

}  // namespace zbx
