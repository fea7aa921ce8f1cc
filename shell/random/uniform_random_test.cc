/*
 * Checks the generator's range and rough evenness, and that equal seeds and clock times repeat a
 * sequence. A virtual clock and fixed base seeds make each run draw the same numbers.
 */
#include "shell/random/uniform_random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace zbx {
namespace {

std::vector<double> Draw(RandomSource& random, int n) {
  std::vector<double> values;
  for (int i = 0; i < n; ++i) values.push_back(random.NextUniform());
  return values;
}

TEST(UniformRandomTest, StaysInTheHalfOpenUnitIntervalAndCoversIt) {
  VirtualClock clock;
  UniformRandom random(clock, 1);
  std::array<int, 10> buckets{};
  for (int i = 0; i < 10000; ++i) {
    double x = random.NextUniform();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    // 0.37 falls in bucket 3; x below 1.0 keeps the index at 9 or less, inside the array.
    ++buckets[static_cast<int>(x * 10)];  // Int(Rnd * 10), as the game uses it
  }
  // The average is 10000 / 10 = 1000 per bucket, so 800 leaves room for chance.
  for (int count : buckets) EXPECT_GT(count, 800);
}

TEST(UniformRandomTest, ClockSeedsRepeatOnAVirtualClockAndDifferAcrossTimes) {
  VirtualClock clock;
  UniformRandom a(clock, 42), b(clock, 42), other_base(clock, 43);
  a.SeedFromClock();
  b.SeedFromClock();
  other_base.SeedFromClock();
  EXPECT_EQ(Draw(a, 5), Draw(b, 5));
  EXPECT_NE(Draw(a, 5), Draw(other_base, 5));

  // Reseeding discards the numbers already drawn, so both sequences compared below start fresh and
  // differ only in clock time.
  a.SeedFromClock();
  std::vector<double> at_zero = Draw(a, 5);
  clock.Advance(200);
  a.SeedFromClock();
  EXPECT_NE(Draw(a, 5), at_zero);
}

TEST(UniformRandomTest, ExplicitSeedRestartsTheSequence) {
  VirtualClock clock;
  UniformRandom random(clock, 7);
  std::vector<double> first = Draw(random, 4);
  random.Seed(7);
  EXPECT_EQ(Draw(random, 4), first);
}

}  // namespace
}  // namespace zbx
