#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zbx::assets {

// A colour with straight (not premultiplied) alpha, every component 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

constexpr Color Hex(uint32_t rgb, float a = 1.0f) {
  return Color{((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
               a};
}

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline float SmoothStep(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

inline Color Mix(Color a, Color b, float t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
               a.a + (b.a - a.a) * t};
}

inline Color WithAlpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }

inline Color Scale(Color c, float k) {
  return Color{Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a};
}

// Lighter (k > 0) towards white or darker (k < 0) towards black.
inline Color Shade(Color c, float k) {
  return k >= 0 ? Mix(c, Color{1, 1, 1, c.a}, k) : Mix(c, Color{0, 0, 0, c.a}, -k);
}

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

inline uint32_t ToRgb(Color c) {
  return (uint32_t{ToByte(c.r)} << 16) | (uint32_t{ToByte(c.g)} << 8) | ToByte(c.b);
}

}  // namespace zbx::assets
