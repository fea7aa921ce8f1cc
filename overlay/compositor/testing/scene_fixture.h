#pragma once

#include <cstdint>

#include "overlay/compositor/overlay_scene.h"
#include "overlay/compositor/testing/bmp_builder.h"

namespace zbx::testing {

// A chip sheet of 4 x 2 chips whose pixel (x, y) inside chip c holds 16 * c + x / 4 + 1, so a
// buffer pixel tells which chip and which column of it was drawn (0 stays "nothing drawn").
BmpRecipe ChipSheetSpec(int bit_count = 8);

// A scene with that sheet loaded into a buffer of the given size (all zeros) and its own caches.
struct SceneFixture {
  explicit SceneFixture(int16_t width = 128, int16_t height = 96, int16_t bits = 8);
  DefaultTransparentCaches caches;
  OverlayScene scene{&caches};

  int Pixel(int32_t x, int32_t y) const { return scene.virtual_buffer.store->Row(y)[x]; }
  uint32_t Pixel24(int32_t x, int32_t y) const;
};

inline int ChipPixel(int chip, int local_x) { return 16 * chip + local_x / 4 + 1; }

}  // namespace zbx::testing
