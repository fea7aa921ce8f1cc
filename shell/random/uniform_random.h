#pragma once

#include <cstdint>

#include "shell/core/clock.h"
#include "shell/random/random_source.h"

namespace zbx {

// A small fast generator (xoshiro256**). SeedFromClock mixes the clock's time with a base seed:
// the real program passes a base from the system's entropy so runs differ; tests pass a fixed
// base so that, on a virtual clock, every run draws the same numbers.
class UniformRandom final : public RandomSource {
 public:
  UniformRandom(const Clock& clock, uint64_t base_seed);

  // A base seed that differs from run to run, for the real program.
  static uint64_t EntropySeed();

  double NextUniform() override;
  void SeedFromClock() override;

  // Sets the base seed and restarts the sequence from it alone.
  void Seed(uint64_t seed);

 private:
  void SeedState(uint64_t seed);
  uint64_t Next();

  const Clock& clock_;
  uint64_t base_seed_;
  uint64_t state_[4];
};

}  // namespace zbx
