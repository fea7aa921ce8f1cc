// Sizes from outside that would need more memory than a control may hold are refused at once,
// with the error the control raises for that input, and nothing is allocated for them.
#include "overlay/compositor/memory_budget.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "overlay/compositor/overlay_scene.h"
#include "overlay/compositor/testing/bmp_builder.h"

namespace zbx {
namespace {

using testing::BuildBmp;
using testing::PatternBmp;

TEST(MemoryBudgetTest, LayerMapsTogetherStayWithinTheBudget) {
  const auto start = std::chrono::steady_clock::now();
  OverlayScene scene;
  ASSERT_TRUE(scene.SetLayerCount(3));
  EXPECT_FALSE(scene.ResizeLayer(0, 32767, 32767)) << "2 GiB from a few bytes of state";
  EXPECT_TRUE(scene.layers[0]->map.empty());
  EXPECT_TRUE(scene.ResizeLayer(0, 2048, 2040));
  EXPECT_FALSE(scene.ResizeLayer(1, 64, 241)) << "the layers share one budget";
  EXPECT_TRUE(scene.ResizeLayer(1, 64, 32));
  EXPECT_TRUE(scene.ResizeLayer(0, 2048, 2040)) << "a layer's own old map does not count";
  EXPECT_TRUE(scene.ResizeLayer(0, 8, 8));
  EXPECT_TRUE(scene.ResizeLayer(2, 2000, 2000));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(MemoryBudgetTest, VirtualBufferBeyondTheBudgetIsNotMade) {
  OverlayScene scene;
  ASSERT_EQ(scene.LoadBGBitmapBlock(BuildBmp(PatternBmp(64, 32, 8, 1))), OverlayError::kNone);
  scene.ColorBitsOfVirtualBuffer = 24;
  scene.xVirtualBuffer = 32767;
  scene.yVirtualBuffer = 32767;
  EXPECT_EQ(scene.RecreateVirtualBuffer(), OverlayError::kIllegalFunctionCall);
  EXPECT_FALSE(scene.virtual_buffer.store);
  scene.xVirtualBuffer = 2364;  // 2364 x 2364 x 3 bytes: just inside
  scene.yVirtualBuffer = 2364;
  EXPECT_EQ(scene.RecreateVirtualBuffer(), OverlayError::kNone);
  scene.xVirtualBuffer = 640;
  scene.yVirtualBuffer = 480;
  EXPECT_EQ(scene.RecreateVirtualBuffer(), OverlayError::kNone);
}

TEST(MemoryBudgetTest, BitmapFilesBeyondTheBudgetAreRefusedUnread) {
  // A sparse file: large on paper, nothing on the disk.
  std::vector<uint8_t> sheet = BuildBmp(PatternBmp(64, 32, 8, 1));
  const std::string path = testing::WriteTempFile("huge.bmp", sheet);
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(kMaxBitmapBytes) + 1), 0);
  OverlayScene scene;
  EXPECT_EQ(scene.LoadBGBitmap(path), OverlayError::kIllegalFunctionCall);
  EXPECT_EQ(scene.LoadOBJBitmap(path, 3), OverlayError::kIllegalFunctionCall);
  EXPECT_EQ(scene.LoadPalette(path), OverlayError::kIllegalFunctionCall);
  EXPECT_FALSE(scene.bg_bitmap.held());
  EXPECT_FALSE(scene.obj_bitmaps[3].held());
  sheet.resize(kMaxBitmapBytes + 1);
  EXPECT_EQ(scene.LoadOBJBitmapBlock(sheet, 3), OverlayError::kIllegalFunctionCall);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace zbx
