#include "tools/assets/noise.h"

#include <cmath>

namespace zbx::assets {

uint32_t Random::Next() {
  // splitmix64: small, fast and fully determined by the seed.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

float Hash01(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / 16777215.0f;
}

namespace {

int Wrap(int v, int period) {
  const int m = v % period;
  return m < 0 ? m + period : m;
}

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

float PeriodicNoise(float x, float y, int period_x, int period_y, uint32_t seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = Fade(x - ix), fy = Fade(y - iy);
  const int x0 = Wrap(ix, period_x), x1 = Wrap(ix + 1, period_x);
  const int y0 = Wrap(iy, period_y), y1 = Wrap(iy + 1, period_y);
  const float a = Hash01(x0, y0, seed), b = Hash01(x1, y0, seed);
  const float c = Hash01(x0, y1, seed), d = Hash01(x1, y1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float PeriodicFbm(float x, float y, int period_x, int period_y, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * PeriodicNoise(x, y, period_x, period_y, seed + o * 101);
    norm += amp;
    x *= 2;
    y *= 2;
    period_x *= 2;
    period_y *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

}  // namespace zbx::assets
