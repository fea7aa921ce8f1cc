/*
 * Generates random numbers from four 64-bit words of state. Every way of seeding ends in
 * SeedState, which spreads one number over the four words; Next then steps them, and NextUniform
 * scales the result to a fraction.
 */
#include "shell/random/uniform_random.h"

#include <random>

namespace zbx {
namespace {

// Advances x through the reference, so repeated calls give SeedState different words.
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must be 1 to 63, since a shift by 64 is undefined.
uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

UniformRandom::UniformRandom(const Clock& clock, uint64_t base_seed)
    : clock_(clock), base_seed_(base_seed) {
  SeedState(base_seed);
}

uint64_t UniformRandom::EntropySeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

void UniformRandom::Seed(uint64_t seed) {
  base_seed_ = seed;
  SeedState(seed);
}

void UniformRandom::SeedFromClock() {
  // SplitMix64 changes its argument, so a copy keeps base_seed_ intact; reseeding at the same
  // clock time therefore restarts the same sequence.
  uint64_t mix = base_seed_;
  SeedState(SplitMix64(mix) ^ clock_.NowMs());
}

void UniformRandom::SeedState(uint64_t seed) {
  for (uint64_t& word : state_) word = SplitMix64(seed);
}

uint64_t UniformRandom::Next() {
  uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  // Taken before state_[1] is overwritten below.
  uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

double UniformRandom::NextUniform() {
  // The top 53 bits as a fraction: exactly representable, so never 1.0.
  return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

}  // namespace zbx
