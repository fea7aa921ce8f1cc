#pragma once

#include <cstdint>
#include <random>

#include "overlay/compositor/overlay_scene.h"

namespace zbx::testing {

// Fills a scene with random but loadable content: a chip sheet, a few OBJ bitmaps, layers with
// loops, scrolls, bands and transparency, objects that cross every edge. Buffer sides stay
// small so that a scene composes in well under a millisecond.
void RandomizeScene(OverlayScene& scene, std::mt19937& rng);

}  // namespace zbx::testing
