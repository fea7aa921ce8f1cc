#pragma once

namespace zbx {

// Random numbers for the game: uniform in [0, 1), reseeded from the clock where the game says.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double NextUniform() = 0;
  virtual void SeedFromClock() = 0;
};

}  // namespace zbx
