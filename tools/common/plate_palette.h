#pragma once

#include <cstdint>

namespace zbx {

// Fixed entries of the play field's shared 256-colour table (the colour table of SPACEX.BMP).
// Pictures drawn into the kanji sheet may use these entries and rely on them never moving;
// entries from kFirstArtIndex on are chosen by the asset generator for its own art.

// Index 0 is transparent in every sprite picture and the top-left pixel of each.
inline constexpr int kTransparentIndex = 0;
inline constexpr uint32_t kTransparentColor = 0x0A0C22;  // shows as deep space if ever drawn

// A grey ramp: kGreyFirst is white, kGreyFirst + kGreyCount - 1 is black.
inline constexpr int kGreyFirst = 1;
inline constexpr int kGreyCount = 32;
constexpr int GreyIndex(int step) { return kGreyFirst + step; }  // step 0 (white) .. 31 (black)
constexpr uint32_t GreyColor(int step) {
  const uint32_t v = (255 * (kGreyCount - 1 - step) + (kGreyCount - 1) / 2) / (kGreyCount - 1);
  return (v << 16) | (v << 8) | v;
}

// Strong plate colours: eight hues, each light, strong and dark.
enum class PlateHue { kRed, kOrange, kYellow, kGreen, kCyan, kBlue, kPurple, kPink };
enum class PlateShade { kLight, kStrong, kDark };
inline constexpr int kPlateFirst = kGreyFirst + kGreyCount;  // 33
inline constexpr int kPlateHueCount = 8;
inline constexpr int kPlateShadeCount = 3;
inline constexpr uint32_t kPlateColors[kPlateHueCount][kPlateShadeCount] = {
    {0xFFB0B0, 0xE8202C, 0x8A0E18},  // red
    {0xFFD2A0, 0xFF8A1C, 0x9A4A08},  // orange
    {0xFFF2A0, 0xFFD81C, 0x9A7A00},  // yellow
    {0xB8F2B0, 0x2EC43A, 0x146A1C},  // green
    {0xB0F0FF, 0x1CC8E8, 0x0A6A80},  // cyan
    {0xB0C8FF, 0x2858E8, 0x10288A},  // blue
    {0xDCB8FF, 0x9A3AE8, 0x4E1488},  // purple
    {0xFFC0E4, 0xF0409C, 0x8A1450},  // pink
};
constexpr int PlateIndex(PlateHue hue, PlateShade shade) {
  return kPlateFirst + static_cast<int>(hue) * kPlateShadeCount + static_cast<int>(shade);
}

inline constexpr int kFirstArtIndex = kPlateFirst + kPlateHueCount * kPlateShadeCount;  // 57

}  // namespace zbx
