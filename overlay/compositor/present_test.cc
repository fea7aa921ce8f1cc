#include "overlay/compositor/present.h"

#include <gtest/gtest.h>

#include <random>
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

// Every path this processor runs, each forced, and the choice left to the engine.
std::vector<PresentPath> AllPaths() {
  std::vector<PresentPath> paths = {PresentPath::kFastest};
  for (PresentPath p : {PresentPath::kVbmi, PresentPath::kPortable, PresentPath::kPlain})
    if (CanPresentWith(p)) paths.push_back(p);
  return paths;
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
    for (PresentPath path : AllPaths()) {
      SCOPED_TRACE(testing::Message() << c.bits << " bits, view " << c.view.x << "," << c.view.y
                                      << ", " << PresentPathName(path));
      PixelStore store = PatternStore(c.store_w, c.store_h, c.bits);
      PrepareColorPairs(store);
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

// Each path against the plain loop on random stores, colour tables and views: widths from 1 up
// cover every tail of the wide steps, odd corners every alignment.
TEST(PresentDifferentialTest, EveryPathMatchesThePlainLoop) {
  std::mt19937 rng(20);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 400; ++round) {
    VirtualBufferDescription d;
    d.width = pick(1, 300);
    d.height = pick(1, 6);
    for (RgbQuad& q : d.colors)
      q = RgbQuad{uint8_t(pick(0, 255)), uint8_t(pick(0, 255)), uint8_t(pick(0, 255)),
                  uint8_t(pick(0, 255))};
    PixelStore store = *CreatePixelStore(d);
    // Few indices in some rounds (as the game's art has), any in others.
    const int top = round % 3 == 0 ? 3 : 255;
    for (uint8_t& b : store.bytes) b = static_cast<uint8_t>(pick(0, top));
    const bool pairs = round % 5 != 0;  // some stores without pairs: the portable path steps down
    if (pairs) PrepareColorPairs(store);
    const ViewRect view{pick(0, 20), pick(0, 2), pick(0, 320), pick(0, 8)};
    const int tw = 330, th = 9;
    std::vector<uint32_t> want(tw * th, 0x5A5A5A);
    TargetSurface plain{want.data(), tw, th, tw * 4, {}};
    CopyStoreToTarget(store, plain, view, 0x0F0F0F, PresentPath::kPlain);
    for (PresentPath path : AllPaths()) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", " << PresentPathName(path));
      std::vector<uint32_t> got(tw * th, 0x5A5A5A);
      TargetSurface target{got.data(), tw, th, tw * 4, {}};
      CopyStoreToTarget(store, target, view, 0x0F0F0F, path);
      ASSERT_EQ(got, want);
    }
  }
}

TEST(PresentTest, StoresCarryPairsWhereThePortablePathIsTheFastest) {
  VirtualBufferDescription d;
  const PixelStore eight = *CreatePixelStore(d);
  EXPECT_EQ(eight.color_pairs.empty(), FastestPresentPath() != PresentPath::kPortable);
  d.bit_count = 24;
  EXPECT_TRUE(CreatePixelStore(d)->color_pairs.empty());
  d.bit_count = 8;
  d.colors[1] = RgbQuad{0x11, 0x22, 0x33, 0x44};
  d.colors[2] = RgbQuad{0x55, 0x66, 0x77, 0x88};
  PixelStore store = *CreatePixelStore(d);
  PrepareColorPairs(store);
  ASSERT_EQ(store.color_pairs.size(), 65536u);
  // Entry left + 256 * right: left's colour in the low half, as the two pixels lie in memory.
  EXPECT_EQ(store.color_pairs[1 + 256 * 2], 0x00776655'00332211u);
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
