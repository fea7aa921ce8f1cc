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

// A picture whose every pixel differs, a window filled with a sentinel, rows padded by `pad`
// pixels (rows of whole 16 bytes take the streaming loops, others the general one).
struct Fixture {
  static constexpr uint32_t kSentinel = 0xDEADBEEF;
  Surface picture{11, 5};
  std::vector<uint32_t> memory;
  WindowPixels window;
  int pad;

  Fixture(int w, int h, uint32_t alpha = 0, int pad = 3) : pad(pad) {
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        picture.SetPixel(x, y, 0x010203 * (y * picture.width() + x + 1));
    const int pitch_pixels = w + pad;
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
    int pad;
  };
  const Case cases[] = {
      {11, 5, {1, 0, 0}, 0, 3},            // exact fit
      {14, 8, {1, 1, 2}, 0xFF000000, 2},   // scale 1 inside, rows of whole 16 bytes
      {30, 12, {2, 3, 1}, 0, 3},           // scale 2 with borders
      {30, 12, {2, 4, 1}, 0, 2},           // scale 2 streaming, on 16 bytes
      {30, 12, {2, 2, 1}, 0xFF000000, 2},  // scale 2 streaming, on 8 bytes
      {30, 12, {2, 3, 1}, 0, 2},           // scale 2, odd corner: the general loop
      {40, 20, {3, 4, 2}, 0xFF000000, 3},  // scale 3, opaque alpha
      {9, 6, {2, -2, -3}, 0, 3},           // clipped on the left and top, inside a block
      {20, 8, {2, 3, 2}, 0, 4},            // clipped on the right and bottom
      {5, 3, {1, -1, -1}, 0, 3},           // smaller than the picture at scale 1
      {50, 30, {4, 5, 3}, 0, 3},           // scale 4
      {21, 9, {2, 0, 0}, 0xFF000000, 3},   // scale 2 with alpha, odd width clipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " scale " << c.at.scale << " at "
                                    << c.at.x << "," << c.at.y << " pad " << c.pad);
    Fixture f(c.w, c.h, c.alpha, c.pad);
    const Rect written = DrawScaledPicture(f.picture, f.window, c.at);
    EXPECT_EQ(written, c.at.rect(f.picture).Intersect({0, 0, c.w, c.h}));
    int wrong = 0;
    for (int y = 0; y < c.h; ++y) {
      // Past each row's end the padding stays as it was.
      for (int x = 0; x < c.w + c.pad; ++x) {
        const Point p = c.at.ToPicture(x, y);
        const bool inside = x < c.w && f.picture.bounds().Contains(p);
        const uint32_t want = inside ? (f.picture.Pixel(p.x, p.y) | c.alpha) : Fixture::kSentinel;
        if (f.window.Row(y)[x] != want && wrong++ == 0)
          ADD_FAILURE() << "first at " << x << "," << y;
      }
    }
    EXPECT_EQ(wrong, 0);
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
