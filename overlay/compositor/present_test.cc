#include "overlay/compositor/present.h"

#include <gtest/gtest.h>

#include <vector>

#include "overlay/compositor/overlay_scene.h"

namespace zbx {
namespace {

PixelStore PatternStore(int32_t width, int32_t height, int bits) {
  VirtualBufferDescription d;
  d.width = width;
  d.height = height;
  d.bit_count = bits;
  for (int i = 0; i < 256; ++i)
    d.colors[i] = RgbQuad{uint8_t(i), uint8_t(i * 3), uint8_t(255 - i), 0xAA};
  PixelStore store = *CreatePixelStore(d);
  for (size_t i = 0; i < store.bytes.size(); ++i) store.bytes[i] = static_cast<uint8_t>(i * 13 + 1);
  return store;
}

uint32_t Expected(const PixelStore& store, int32_t x, int32_t y) {
  const uint8_t* row = store.Row(y);
  if (store.bit_count == 8) return store.colors[row[x]].Rgb();
  return (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x];
}

TEST(PresentTest, CopiesTheViewThroughTheColourTableAndFillsBeyondTheBuffer) {
  struct Case {
    int bits;
    int32_t store_w, store_h;
    ViewRect view;
  };
  const Case cases[] = {
      {8, 200, 3, {0, 0, 200, 3}}, {8, 200, 3, {1, 0, 129, 3}}, {8, 200, 3, {7, 1, 150, 2}},
      {8, 40, 10, {0, 0, 40, 10}}, {8, 40, 10, {3, 2, 21, 5}},  {24, 17, 9, {1, 1, 15, 7}},
      {8, 23, 7, {0, 0, 30, 12}},  {24, 5, 5, {2, 0, 30, 12}},  {8, 40, 10, {-5, -3, 60, 40}},
  };
  for (const Case& c : cases) {
    for (PresentPath path : {PresentPath::kFastest, PresentPath::kPlain}) {
      SCOPED_TRACE(testing::Message() << c.bits << " bits, view " << c.view.x << "," << c.view.y
                                      << (path == PresentPath::kPlain ? ", plain" : ""));
      const PixelStore store = PatternStore(c.store_w, c.store_h, c.bits);
      const int tw = 210, th = 11;
      std::vector<uint32_t> pixels(tw * th, 0xDEAD);
      TargetSurface target{pixels.data(), tw, th, tw * 4, {}};
      CopyStoreToTarget(store, target, c.view, 0x0F0F0F, path);
      for (int y = 0; y < th; ++y) {
        for (int x = 0; x < tw; ++x) {
          const bool in_view = x >= c.view.x && x < c.view.x + c.view.width && y >= c.view.y &&
                               y < c.view.y + c.view.height;
          const bool in_store = x < store.width && y < store.height;
          const uint32_t want = !in_view ? 0xDEAD : in_store ? Expected(store, x, y) : 0x0F0F0F;
          ASSERT_EQ(pixels[y * tw + x], want) << x << "," << y;
        }
      }
    }
  }
}

TEST(PresentTest, LogicalPaletteIsRealisedBeforeTheCopy) {
  DefaultTransparentCaches caches;
  OverlayScene scene(&caches);
  ASSERT_EQ(scene.RecreateVirtualBuffer(), OverlayError::kNone);
  std::vector<uint32_t> pixels(4, 0);
  int realised = 0;
  TargetSurface target{pixels.data(), 2, 2, 8, [&](const LogicalPalette&) { ++realised; }};
  scene.PresentFrame(target, {0, 0, 2, 2});
  EXPECT_EQ(realised, 0);
  scene.logical_palette.emplace();
  scene.PresentFrame(target, {0, 0, 2, 2});
  EXPECT_EQ(realised, 1);
}

}  // namespace
}  // namespace zbx
