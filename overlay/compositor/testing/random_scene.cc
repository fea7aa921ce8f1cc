#include "overlay/compositor/testing/random_scene.h"

#include "overlay/compositor/testing/bmp_builder.h"

namespace zbx::testing {
namespace {

int32_t Pick(std::mt19937& rng, int32_t lo, int32_t hi) {
  return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
}

template <typename T, size_t N>
T OneOf(std::mt19937& rng, const T (&values)[N]) {
  return values[Pick(rng, 0, N - 1)];
}

int32_t TransparentValue(std::mt19937& rng) {
  const int32_t values[] = {-1, -1, 0, 1, 2, 3, 0x404040, 0x800000, 256, -5};
  return OneOf(rng, values);
}

void RandomizeLayer(BGLayer& layer, int32_t chip_count, std::mt19937& rng) {
  for (int16_t& cell : layer.map) cell = static_cast<int16_t>(Pick(rng, -2, chip_count + 1));
  const int32_t scrolls[] = {0, 12, 300, -32, -77, 1000, INT32_MAX, INT32_MIN};
  layer.xScrollPos = Pick(rng, 0, 3) == 0 ? OneOf(rng, scrolls) : Pick(rng, -400, 400);
  layer.yScrollPos = Pick(rng, 0, 3) == 0 ? OneOf(rng, scrolls) : Pick(rng, -400, 400);
  layer.bLoopX = Pick(rng, 0, 1);
  layer.bLoopY = Pick(rng, 0, 1);
  layer.bBGTransparent = Pick(rng, 0, 1);
  layer.nBGTransparentIndex = TransparentValue(rng);
}

void RandomizeObject(OBJRecord& o, std::mt19937& rng) {
  const int32_t depths[] = {-1, 0, 0, 1, 65535, 65536, 131072, 200000, INT32_MAX};
  o.idxOBJBitmap =
      static_cast<int16_t>(Pick(rng, -1, 9) == 9 ? Pick(rng, -3, 70) : Pick(rng, 0, 5));
  o.xOBJPos = Pick(rng, -80, 260);
  o.yOBJPos = Pick(rng, -80, 200);
  o.zOBJPos = OneOf(rng, depths);
  o.xOBJSize = Pick(rng, -4, 80);
  o.yOBJSize = Pick(rng, -4, 80);
  o.xOBJSrcPos = Pick(rng, -20, 80);
  o.yOBJSrcPos = Pick(rng, -20, 80);
  o.nOBJTransparentIndex = TransparentValue(rng);
}

}  // namespace

void RandomizeScene(OverlayScene& scene, std::mt19937& rng) {
  scene.xVirtualBuffer = static_cast<int16_t>(Pick(rng, 1, 220));
  scene.yVirtualBuffer = static_cast<int16_t>(Pick(rng, 1, 160));
  scene.ColorBitsOfVirtualBuffer = Pick(rng, 0, 2) == 0 ? 24 : 8;
  const int sheet_bits = Pick(rng, 0, 4) == 0 ? 24 : 8;
  scene.LoadBGBitmapBlock(BuildBmp(
      PatternBmp(32 * Pick(rng, 1, 4), 32 * Pick(rng, 1, 3), sheet_bits, rng(), Pick(rng, 2, 6))));
  for (int slot = 0; slot < 6; ++slot) {
    if (Pick(rng, 0, 5) == 0) continue;  // some slots stay empty
    const int bits = Pick(rng, 0, 3) == 0 ? 24 : 8;
    scene.LoadOBJBitmapBlock(
        BuildBmp(PatternBmp(Pick(rng, 1, 70), Pick(rng, 1, 60), bits, rng(), Pick(rng, 2, 5))),
        slot);
  }
  scene.SetLayerCount(Pick(rng, 0, 4));
  scene.DefBGChip = static_cast<int16_t>(Pick(rng, -1, scene.ChipCount() + 1));
  for (int j = 0; j < scene.BGDepth; ++j) {
    scene.ResizeLayer(j, Pick(rng, 0, 10), Pick(rng, 0, 10));
    RandomizeLayer(*scene.layers[j], scene.ChipCount(), rng);
  }
  for (int i = 0; i < 24; ++i) RandomizeObject(scene.objects[Pick(rng, 0, kObjectCount - 1)], rng);
  if (scene.virtual_buffer.store) {
    for (uint8_t& b : scene.virtual_buffer.store->bytes) b = static_cast<uint8_t>(rng());
  }
}

}  // namespace zbx::testing
