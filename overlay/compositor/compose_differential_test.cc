#include <gtest/gtest.h>

#include <random>

#include "overlay/compositor/overlay_scene.h"
#include "overlay/compositor/testing/random_scene.h"

namespace zbx {
namespace {

// The fast composition must leave exactly the bytes and cache values the per-pixel one does,
// over two frames (the second draws over the first).
TEST(ComposeDifferentialTest, FastMatchesReferenceOnRandomScenes) {
  std::mt19937 rng(20261216);
  int composed = 0;
  for (int round = 0; round < 3000; ++round) {
    DefaultTransparentCaches fast_caches;
    if (round % 3 == 0)
      fast_caches = {static_cast<int32_t>(rng() % 4), static_cast<int32_t>(rng() % 4)};
    OverlayScene fast(&fast_caches);
    testing::RandomizeScene(fast, rng);
    DefaultTransparentCaches reference_caches = fast_caches;
    OverlayScene reference = fast;
    reference.set_caches(&reference_caches);
    const int32_t view_w = std::uniform_int_distribution<int32_t>(-5, 300)(rng);
    const int32_t view_h = std::uniform_int_distribution<int32_t>(-5, 200)(rng);
    for (int frame = 0; frame < 2; ++frame) {
      const bool drew = fast.ComposeScene(view_w, view_h);
      ASSERT_EQ(drew, reference.ComposeSceneReference(view_w, view_h)) << "round " << round;
      if (!drew) break;
      ++composed;
      ASSERT_EQ(fast.virtual_buffer.store->bytes, reference.virtual_buffer.store->bytes)
          << "round " << round << " frame " << frame;
      ASSERT_EQ(fast_caches.bg, reference_caches.bg);
      ASSERT_EQ(fast_caches.obj, reference_caches.obj);
      fast.layers[0] ? fast.layers[0]->xScrollPos += 5 : 0;
      reference.layers[0] ? reference.layers[0]->xScrollPos += 5 : 0;
    }
  }
  EXPECT_GT(composed, 3000) << "most random scenes must reach composition";
}

}  // namespace
}  // namespace zbx
