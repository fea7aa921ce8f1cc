#include "shell/backends/sdl/window_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace zbx {
namespace {

TEST(PlacePicture, LargestWholeScaleCentred) {
  struct Case {
    int w, h;
    PicturePlacement want;
  };
  const Case cases[] = {
      {640, 480, {1, 0, 0}},      {1024, 768, {1, 192, 144}},  {1280, 960, {2, 0, 0}},
      {1920, 1080, {2, 320, 60}}, {3840, 2160, {4, 640, 120}}, {1300, 900, {1, 330, 210}},
      {639, 480, {1, -1, 0}},     {300, 200, {1, -170, -140}}, {0, 0, {1, -320, -240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const PicturePlacement p = PlacePicture(c.w, c.h, 640, 480);
    EXPECT_EQ(p.scale, c.want.scale);
    EXPECT_EQ(p.x, c.want.x);
    EXPECT_EQ(p.y, c.want.y);
  }
}

TEST(PlacePicture, WindowPointsMapToPicturePixelsAndBack) {
  const PicturePlacement p{3, 10, -4};
  EXPECT_EQ(p.ToPicture(10, -4), (Point{0, 0}));
  EXPECT_EQ(p.ToPicture(12, -2), (Point{0, 0}));
  EXPECT_EQ(p.ToPicture(13, -1), (Point{1, 1}));
  EXPECT_EQ(p.ToPicture(9, -5), (Point{-1, -1}));  // left of and above the picture
  for (int x = -2; x < 5; ++x)
    EXPECT_EQ(p.ToPicture(p.ToWindow(x, x).x, p.ToWindow(x, x).y), (Point{x, x}));
}

// A picture whose every pixel differs, a window filled with a sentinel, rows padded.
struct Fixture {
  static constexpr uint32_t kSentinel = 0xDEADBEEF;
  Surface picture{7, 5};
  std::vector<uint32_t> memory;
  WindowPixels window;

  Fixture(int w, int h, uint32_t alpha = 0) {
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) picture.SetPixel(x, y, 0x010203 * (y * 7 + x + 1));
    const int pitch_pixels = w + 3;
    memory.assign(static_cast<size_t>(pitch_pixels) * h + 1, kSentinel);
    window = {memory.data(), w, h, pitch_pixels * 4, alpha};
  }
  uint32_t At(int x, int y) const { return window.Row(y)[x]; }
};

TEST(DrawScaledPicture, WritesEachPictureBlockOnceAndNothingElse) {
  struct Case {
    int w, h;
    PicturePlacement at;
    uint32_t alpha;
  };
  const Case cases[] = {
      {7, 5, {1, 0, 0}, 0},             // exact fit
      {20, 12, {2, 3, 1}, 0},           // scale 2 with borders
      {30, 20, {3, 4, 2}, 0xFF000000},  // scale 3, opaque alpha
      {9, 6, {2, -2, -3}, 0},           // clipped on the left and top, inside a block
      {10, 8, {2, 3, 2}, 0},            // clipped on the right and bottom
      {5, 3, {1, -1, -1}, 0},           // smaller than the picture at scale 1
      {40, 30, {4, 5, 3}, 0},           // scale 4
      {13, 9, {2, 0, 0}, 0xFF000000},   // scale 2 with alpha, odd width clipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " scale " << c.at.scale << " at "
                                    << c.at.x << "," << c.at.y);
    Fixture f(c.w, c.h, c.alpha);
    const Rect written = DrawScaledPicture(f.picture, f.window, c.at);
    EXPECT_EQ(written, c.at.rect(f.picture).Intersect({0, 0, c.w, c.h}));
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        const Point p = c.at.ToPicture(x, y);
        const bool inside = f.picture.bounds().Contains(p);
        ASSERT_EQ(f.At(x, y), inside ? (f.picture.Pixel(p.x, p.y) | c.alpha) : Fixture::kSentinel)
            << x << "," << y;
      }
      // The padding past each row stays as it was.
      for (int x = c.w; x < c.w + 3; ++x) ASSERT_EQ(f.window.Row(y)[x], Fixture::kSentinel);
    }
  }
}

TEST(ClearAroundPicture, BlackensTheBordersOnly) {
  Fixture f(20, 12, 0xFF000000);
  const Rect picture{3, 1, 14, 10};
  ClearAroundPicture(f.window, picture);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(f.At(x, y), picture.Contains(x, y) ? Fixture::kSentinel : 0xFF000000u)
          << x << "," << y;
  Fixture all(6, 4);
  ClearAroundPicture(all.window, {-10, -10, 3, 3});  // the picture wholly outside
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(all.At(x, y), 0u);
}

}  // namespace
}  // namespace zbx
