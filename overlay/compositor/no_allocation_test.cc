#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "overlay/compositor/overlay_scene.h"
#include "overlay/compositor/testing/random_scene.h"

// Counts every allocation made while `counting` is set; frees go to the same heap.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
}  // namespace

void* operator new(size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace zbx {
namespace {

TEST(NoAllocationTest, ComposingAndPresentingAllocateNothing) {
  std::mt19937 rng(7);
  std::vector<uint32_t> pixels(300 * 200);
  TargetSurface target{pixels.data(), 300, 200, 300 * 4, {}};
  for (int round = 0; round < 50; ++round) {
    DefaultTransparentCaches caches;
    OverlayScene scene(&caches);
    testing::RandomizeScene(scene, rng);
    counting = true;
    scene.ComposeFrame(target, {0, 0, 300, 200});
    counting = false;
  }
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace zbx
