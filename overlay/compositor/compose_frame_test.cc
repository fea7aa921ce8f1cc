#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "overlay/compositor/overlay_scene.h"
#include "overlay/compositor/present.h"
#include "overlay/compositor/testing/scene_fixture.h"
#include "shell/backends/png/png_file.h"

namespace zbx {
namespace {

using testing::BmpRecipe;
using testing::BuildBmp;
using testing::ChipPixel;
using testing::PatternBmp;
using testing::SceneFixture;

// A 32 x 32 object image filled with one index, top-left pixel `corner`.
std::vector<uint8_t> SolidObject(uint8_t index, uint8_t corner, int size = 32) {
  BmpRecipe desc = PatternBmp(size, size, 8, 1);
  std::fill(desc.pixels.begin(), desc.pixels.end(), index);
  desc.pixels[0] = corner;
  return BuildBmp(desc);
}

void ShowObject(OverlayScene& scene, int obj, int slot, int32_t x, int32_t y, int32_t z) {
  OBJRecord& o = scene.objects[obj];
  o.idxOBJBitmap = static_cast<int16_t>(slot);
  o.xOBJPos = x;
  o.yOBJPos = y;
  o.zOBJPos = z;
  o.xOBJSize = 32;
  o.yOBJSize = 32;
}

struct Target {
  explicit Target(int w, int h) : pixels(w * h, 0xDEAD), surface{pixels.data(), w, h, w * 4, {}} {}
  std::vector<uint32_t> pixels;
  TargetSurface surface;
};

TEST(ComposeFrameTest, WithoutSheetOrBufferOnlyBackColorIsShown) {
  DefaultTransparentCaches caches;
  OverlayScene scene(&caches);
  scene.back_color = 0x123456;
  ASSERT_EQ(scene.LoadOBJBitmapBlock(SolidObject(5, 5), 0), OverlayError::kNone);
  ShowObject(scene, 0, 0, 0, 0, 0);
  Target target(8, 4);
  scene.ComposeFrame(target.surface, {0, 0, 8, 4});
  EXPECT_EQ(target.pixels, std::vector<uint32_t>(32, 0x123456));
  EXPECT_FALSE(scene.virtual_buffer.store);
  EXPECT_EQ(caches.obj, -1) << "no object was drawn";

  SceneFixture f;
  f.scene.LoadBGBitmapBlock(BuildBmp(PatternBmp(100, 100, 8, 1)));  // refused: sheet gone
  f.scene.back_color = 0x654321;
  f.scene.ComposeFrame(target.surface, {0, 0, 8, 4});
  EXPECT_EQ(target.pixels, std::vector<uint32_t>(32, 0x654321));
}

TEST(ComposeFrameTest, DepthZeroDrawsNothingAndTheBufferKeepsItsPixels) {
  SceneFixture f;
  ASSERT_TRUE(f.scene.SetLayerCount(0));
  f.scene.LoadOBJBitmapBlock(SolidObject(5, 0), 0);
  ShowObject(f.scene, 0, 0, 0, 0, 0);
  f.scene.virtual_buffer.store->Row(3)[3] = 77;
  EXPECT_TRUE(f.scene.ComposeScene(128, 96));
  EXPECT_EQ(f.Pixel(0, 0), 0);
  EXPECT_EQ(f.Pixel(3, 3), 77);
}

TEST(ComposeFrameTest, ObjectDepthSelectsTheLayerBand) {
  struct Case {
    int32_t z;
    int want;  // 0: hidden, 1: behind layer 1, 2: in front of layer 1
  };
  for (const Case& c :
       {Case{-1, 0}, Case{0, 1}, Case{65535, 1}, Case{65536, 2}, Case{10000000, 2}}) {
    SCOPED_TRACE(c.z);
    SceneFixture f;
    ASSERT_TRUE(f.scene.SetLayerCount(2));
    f.scene.DefBGChip = 1;
    f.scene.layers[1]->map[0] = 2;  // layer 1 covers only chip cell (0, 0)
    f.scene.LoadOBJBitmapBlock(SolidObject(200, 0), 0);
    ShowObject(f.scene, 0, 0, 0, 0, c.z);
    f.scene.ComposeScene(128, 96);
    const int expected[] = {ChipPixel(2, 0), ChipPixel(2, 0), 200};
    EXPECT_EQ(f.Pixel(1, 1), expected[c.want]);
  }
}

TEST(ComposeFrameTest, EqualDepthsDrawInAscendingObjectNumber) {
  SceneFixture f;
  f.scene.LoadOBJBitmapBlock(SolidObject(100, 0), 0);
  f.scene.LoadOBJBitmapBlock(SolidObject(101, 0), 1);
  ShowObject(f.scene, 13, 1, 0, 0, 0);
  ShowObject(f.scene, 2, 0, 0, 0, 0);
  ShowObject(f.scene, 9, 0, 16, 0, 7);
  f.scene.ComposeScene(128, 96);
  EXPECT_EQ(f.Pixel(5, 5), 101) << "object 13 over object 2";
  EXPECT_EQ(f.Pixel(20, 5), 100) << "the deeper object 9 comes last";
}

TEST(ComposeFrameTest, EmptyAndOutOfRangeCells) {
  struct Case {
    const char* name;
    int layer;
    int16_t cell;
    int16_t def_bg_chip;
    int want_chip;  // -1: nothing drawn
  };
  const Case cases[] = {
      {"layer 0, empty map", 0, -1, 3, 3},   {"layer 1, empty map", 1, -1, 3, -1},
      {"layer 0, chip count", 0, 8, 3, 3},   {"layer 1, chip count", 1, 8, 3, -1},
      {"layer 0, last chip", 0, 7, 3, 7},    {"DefBGChip beyond the sheet", 0, -1, 8, -1},
      {"DefBGChip negative", 0, 40, -2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneFixture f;
    ASSERT_TRUE(f.scene.SetLayerCount(c.layer + 1));
    f.scene.DefBGChip = c.def_bg_chip;
    f.scene.layers[c.layer]->map[0] = c.cell;
    f.scene.ComposeScene(128, 96);
    const bool layer0_fills = c.layer == 1 && c.def_bg_chip >= 0 && c.def_bg_chip < 8;
    const int below = layer0_fills ? ChipPixel(c.def_bg_chip, 4) : 0;
    EXPECT_EQ(f.Pixel(4, 4), c.want_chip < 0 ? below : ChipPixel(c.want_chip, 4));
  }
}

TEST(ComposeFrameTest, LoopFlagsActOnlyInTheirOwnDirection) {
  struct Case {
    const char* name;
    bool loop_x, loop_y;
    int32_t scroll_x, scroll_y;
    int probe_x, probe_y;
    int want;  // pixel value, 0 for nothing
  };
  // 8 x 8 map; cell (x, y) holds chip (x + y) % 8, DefBGChip 0 but layer 1 so it shows nothing.
  const Case cases[] = {
      {"wraps at 300", true, true, 300, 0, 0, 0, ChipPixel((9 % 8) % 8, 12)},
      {"shifted 12 left", true, true, 300, 0, 20, 0, ChipPixel(2, 0)},
      {"loop x only, rows below the map", true, false, 0, 8 * 32, 4, 4, 0},
      {"loop x only, column past the map", true, false, 8 * 32, 32, 4, 4, ChipPixel(1, 4)},
      {"loop y only, column past the map", false, true, 8 * 32, 0, 4, 4, 0},
      {"loop y only, row past the map", false, true, 32, 9 * 32, 4, 4, ChipPixel(2, 4)},
      {"negative scroll wraps seamlessly", true, true, -32, -64, 4, 4, ChipPixel((7 + 6) % 8, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneFixture f;
    ASSERT_TRUE(f.scene.SetLayerCount(2));
    f.scene.layers[0]->xScrollPos = 100000;  // nothing of layer 0 in view
    f.scene.layers[0]->yScrollPos = 100000;
    f.scene.DefBGChip = 9;  // beyond the sheet: layer 0 draws nothing
    ASSERT_TRUE(f.scene.ResizeLayer(1, 8, 8));
    BGLayer& l = *f.scene.layers[1];
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) l.map[x + 8 * y] = static_cast<int16_t>((x + y) % 8);
    l.bLoopX = c.loop_x;
    l.bLoopY = c.loop_y;
    l.xScrollPos = c.scroll_x;
    l.yScrollPos = c.scroll_y;
    f.scene.ComposeScene(128, 96);
    EXPECT_EQ(f.Pixel(c.probe_x, c.probe_y), c.want);
  }
}

TEST(ComposeFrameTest, ZeroSizedLoopingMapShowsDefBGChipOnLayerZero) {
  for (auto [xs, ys] : {std::pair{0, 8}, std::pair{8, 0}, std::pair{0, 0}}) {
    SceneFixture f;
    f.scene.DefBGChip = 5;
    ASSERT_TRUE(f.scene.ResizeLayer(0, xs, ys));
    f.scene.layers[0]->bLoopX = f.scene.layers[0]->bLoopY = true;
    f.scene.layers[0]->xScrollPos = -77;
    f.scene.layers[0]->yScrollPos = 1234;
    ASSERT_TRUE(f.scene.ComposeScene(128, 96));
    EXPECT_EQ(f.Pixel(77 + 32, 30), ChipPixel(5, 0));
  }
}

TEST(ComposeFrameTest, ObjectsClipAtTheBufferAndAtTheirBitmap) {
  SceneFixture f;
  f.scene.DefBGChip = -1;  // no background: only objects draw
  BmpRecipe desc = PatternBmp(32, 32, 8, 1);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) desc.pixels[y * 32 + x] = static_cast<uint8_t>(100 + x);
  ASSERT_EQ(f.scene.LoadOBJBitmapBlock(BuildBmp(desc), 4), OverlayError::kNone);
  f.scene.objects[0].nOBJTransparentIndex = 256;
  ShowObject(f.scene, 0, 4, -10, 5, 0);
  OBJRecord& beyond = f.scene.objects[1];
  beyond = f.scene.objects[0];
  beyond.xOBJPos = 60;
  beyond.xOBJSrcPos = 20;  // 12 columns inside the bitmap, 20 asked
  beyond.xOBJSize = 32;
  beyond.yOBJSrcPos = -3;
  f.scene.ComposeScene(128, 96);
  EXPECT_EQ(f.Pixel(0, 5), 110) << "source columns 10..31 at buffer columns 0..21";
  EXPECT_EQ(f.Pixel(21, 5), 131);
  EXPECT_EQ(f.Pixel(22, 5), 0);
  EXPECT_EQ(f.Pixel(60, 5), 0) << "rows above the bitmap are not drawn";
  EXPECT_EQ(f.Pixel(60, 8), 120);
  EXPECT_EQ(f.Pixel(71, 8), 131);
  EXPECT_EQ(f.Pixel(72, 8), 0) << "columns past the bitmap are not drawn";
}

TEST(ComposeFrameTest, ObjectsNamingNoBitmapAreSkipped) {
  SceneFixture f;
  f.scene.DefBGChip = -1;
  for (int16_t slot : {5, 64, 32767}) {  // 5 is empty
    ShowObject(f.scene, slot % 100, slot, 0, 0, 0);
    f.scene.objects[slot % 100].idxOBJBitmap = slot;
  }
  ASSERT_TRUE(f.scene.ComposeScene(128, 96));
  EXPECT_EQ(f.Pixel(3, 3), 0);
  EXPECT_EQ(f.caches.obj, -1);
}

TEST(ComposeFrameTest, DefaultTransparentValuesComeFromTheFirstBitmapDrawn) {
  SceneFixture f;
  f.scene.DefBGChip = 0;
  f.scene.LoadOBJBitmapBlock(SolidObject(0, 0), 0);  // all index 0: transparent by default
  f.scene.LoadOBJBitmapBlock(SolidObject(0, 9), 1);
  ShowObject(f.scene, 0, 0, 0, 0, 0);
  f.scene.objects[0].yOBJSize = 0;  // hidden, yet its bitmap is still the first asked
  ShowObject(f.scene, 1, 1, 0, 0, 0);
  f.scene.ComposeScene(128, 96);
  EXPECT_EQ(f.caches.obj, 0);
  EXPECT_EQ(f.caches.bg, ChipPixel(0, 0)) << "taken even though the layer is opaque";
  EXPECT_EQ(f.Pixel(0, 0), 9) << "object 1's corner differs from the cached value";
  EXPECT_EQ(f.Pixel(5, 5), ChipPixel(0, 5)) << "index 0 left out";

  f.scene.objects[1].nOBJTransparentIndex = 256;
  f.scene.ComposeScene(128, 96);
  EXPECT_EQ(f.Pixel(5, 5), 0) << "256 makes every pixel opaque";

  BmpRecipe other = testing::ChipSheetSpec();
  other.pixels[0] = 99;
  f.scene.LoadBGBitmapBlock(BuildBmp(other));
  f.scene.ComposeScene(128, 96);
  EXPECT_EQ(f.caches.bg, ChipPixel(0, 0)) << "the cache outlives the bitmap";
}

TEST(ComposeFrameTest, TransparentLayerKeepsWhatLiesBehind) {
  SceneFixture f;
  ASSERT_TRUE(f.scene.SetLayerCount(2));
  f.scene.DefBGChip = 0;
  BGLayer& top = *f.scene.layers[1];
  top.map[0] = 1;
  top.bBGTransparent = true;
  top.nBGTransparentIndex = ChipPixel(1, 8);  // columns 8..11 of chip 1 see through
  f.scene.ComposeScene(128, 96);
  EXPECT_EQ(f.Pixel(7, 0), ChipPixel(1, 7));
  EXPECT_EQ(f.Pixel(9, 0), ChipPixel(0, 9));
  EXPECT_EQ(f.Pixel(12, 0), ChipPixel(1, 12));
}

TEST(ComposeFrameTest, EightBitObjectsOnATwentyFourBitBufferUseTheirOwnColours) {
  SceneFixture f(64, 64, 24);
  BmpRecipe desc = PatternBmp(32, 32, 8, 4);
  std::fill(desc.pixels.begin(), desc.pixels.end(), 7);
  desc.colors[7] = RgbQuad{0x33, 0x22, 0x11, 0};
  f.scene.LoadOBJBitmapBlock(BuildBmp(desc), 0);
  ShowObject(f.scene, 0, 0, 0, 0, 0);
  f.scene.objects[0].nOBJTransparentIndex = 256;
  f.scene.ComposeScene(64, 64);
  EXPECT_EQ(f.Pixel24(3, 3), 0x112233u);
  EXPECT_EQ(f.Pixel24(40, 3), 0x010101u * ChipPixel(0, 8)) << "grey-ramp sheet";
}

TEST(ComposeFrameTest, TwentyFourBitSheetDrawsNothingIntoAnEightBitBuffer) {
  SceneFixture f;
  ASSERT_EQ(f.scene.LoadBGBitmapBlock(BuildBmp(testing::ChipSheetSpec(24))), OverlayError::kNone);
  ASSERT_TRUE(f.scene.ComposeScene(128, 96));
  EXPECT_EQ(f.Pixel(5, 5), 0);
}

TEST(ComposeFrameTest, FailedDepthChangeKeepsDrawingIntoThePreviousBuffer) {
  SceneFixture f;
  f.scene.ColorBitsOfVirtualBuffer = 16;
  EXPECT_EQ(f.scene.RecreateVirtualBuffer(), OverlayError::kInvalidColorFormat);
  ASSERT_TRUE(f.scene.ComposeScene(128, 96));
  EXPECT_EQ(f.Pixel(5, 5), ChipPixel(0, 5));
}

// A frame like the game's, written out as a picture to look at.
TEST(ComposeFrameTest, GameLikeFrameRendersToPng) {
  DefaultTransparentCaches caches;
  OverlayScene scene(&caches);
  BmpRecipe sheet = PatternBmp(256, 640, 8, 11);
  for (int y = 0; y < 640; ++y)
    for (int x = 0; x < 256; ++x)
      sheet.pixels[y * 256 + x] =
          static_cast<uint8_t>(((x / 32 + y / 32) % 2) ? 40 + y / 8 : 200 - x / 4);
  for (int i = 0; i < 256; ++i)
    sheet.colors[i] = RgbQuad{uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
  const std::vector<uint8_t> sheet_bytes = BuildBmp(sheet);
  ASSERT_EQ(scene.LoadPaletteBlock(sheet_bytes), OverlayError::kNone);
  ASSERT_EQ(scene.LoadBGBitmapBlock(sheet_bytes), OverlayError::kNone);
  ASSERT_TRUE(scene.ResizeLayer(0, 8, 8));
  BGLayer& bg = *scene.layers[0];
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) bg.map[x + 8 * y] = static_cast<int16_t>(x + 8 * (y % 4));
  bg.bLoopX = bg.bLoopY = true;
  bg.xScrollPos = 300;
  bg.yScrollPos = 17;
  BmpRecipe ball = PatternBmp(40, 40, 8, 3);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      ball.pixels[y * 40 + x] = (x - 20) * (x - 20) + (y - 20) * (y - 20) < 360 ? 250 : 0;
  scene.LoadOBJBitmapBlock(BuildBmp(ball), 0);
  for (int i = 0; i < 6; ++i) {
    ShowObject(scene, i, 0, 40 + 70 * i, 30 + 40 * i, 0);
    scene.objects[i].xOBJSize = scene.objects[i].yOBJSize = 40;
  }
  Target target(544, 384);
  scene.ComposeFrame(target.surface, {0, 0, 544, 384});
  const char* dir = std::getenv("TMPDIR");
  const std::string path = std::string(dir ? dir : "/tmp") + "/zbx_compositor_frame.png";
  EXPECT_TRUE(WritePngFile(path, 544, 384, target.pixels.data(), 544));
  const PixelStore& store = *scene.virtual_buffer.store;
  EXPECT_EQ(target.pixels[20 * 544 + 20], store.colors[store.Row(20)[20]].Rgb());
}

}  // namespace
}  // namespace zbx
