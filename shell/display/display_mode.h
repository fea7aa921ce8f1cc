/*
 * Fixes the display at 640 x 480 with 32 bits and defines a mode record that compares by all its
 * fields.
 */
#pragma once

namespace zbx {

inline constexpr int kDisplayWidth = 640;
inline constexpr int kDisplayHeight = 480;
inline constexpr int kDisplayBits = 32;

struct DisplayMode {
  int width = 0;
  int height = 0;
  int bits = 0;
  friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

}  // namespace zbx
