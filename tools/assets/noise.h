#pragma once

#include <cstdint>

namespace zbx::assets {

// Deterministic pseudo-random numbers: the same seed always gives the same sequence.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 0x1234567ULL) {}
  uint32_t Next();
  float Uniform() { return (Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
  int Int(int n) { return static_cast<int>(Uniform() * n); }

 private:
  uint64_t state_;
};

// Value noise that repeats every period_x by period_y lattice cells, so sheets built from it
// tile seamlessly. Returns 0..1.
float PeriodicNoise(float x, float y, int period_x, int period_y, uint32_t seed);

// Sum of octaves of periodic noise; the period doubles with the frequency so the sum still
// repeats every period_x by period_y units of the first octave. Returns about 0..1.
float PeriodicFbm(float x, float y, int period_x, int period_y, int octaves, uint32_t seed);

// A hash of lattice coordinates, 0..1.
float Hash01(int x, int y, uint32_t seed);

}  // namespace zbx::assets
