#include "overlay/compositor/blit_rect.h"

#include <gtest/gtest.h>

#include <climits>

#include "overlay/compositor/testing/bmp_builder.h"

namespace zbx {
namespace {

using testing::BuildBmp;
using testing::PatternBmp;

TEST(ClipBlitTest, ClipsDestinationThenSource) {
  struct Case {
    const char* name;
    int32_t dx, dy, w, h, sx, sy;
    BlitClip want;  // empty cases only compare empty()
  };
  // Buffer 100 x 80, image 40 x 30.
  const Case cases[] = {
      {"inside", 5, 6, 10, 12, 3, 4, {5, 6, 10, 12, 3, 4}},
      {"left edge", -10, 5, 32, 20, 0, 0, {0, 5, 22, 20, 10, 0}},
      {"top edge", 5, -7, 10, 20, 0, 2, {5, 0, 10, 13, 0, 9}},
      {"right edge", 95, 0, 10, 10, 0, 0, {95, 0, 5, 10, 0, 0}},
      {"bottom edge", 0, 75, 10, 10, 0, 0, {0, 75, 10, 5, 0, 0}},
      {"source beyond the right", 0, 0, 30, 10, 25, 0, {0, 0, 15, 10, 25, 0}},
      {"source beyond the bottom", 0, 0, 10, 30, 0, 25, {0, 0, 10, 5, 0, 25}},
      {"source before the left", 10, 10, 20, 5, -4, 0, {14, 10, 16, 5, 0, 0}},
      {"source above the top", 10, 10, 5, 20, 0, -6, {10, 16, 5, 14, 0, 0}},
      {"zero height", 0, 0, 10, 0, 0, 0, {}},
      {"negative width", 0, 0, -5, 10, 0, 0, {}},
      {"wholly right of the buffer", 100, 0, 10, 10, 0, 0, {}},
      {"wholly left of the buffer", -10, 0, 10, 10, 0, 0, {}},
      {"source wholly outside", 0, 0, 10, 10, 40, 0, {}},
      {"sums past 32 bits", INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, {}},
      {"far negative", INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BlitClip got = ClipBlit(100, 80, 40, 30, c.dx, c.dy, c.w, c.h, c.sx, c.sy);
    if (c.want.empty()) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    EXPECT_EQ(got.dx, c.want.dx);
    EXPECT_EQ(got.dy, c.want.dy);
    EXPECT_EQ(got.w, c.want.w);
    EXPECT_EQ(got.h, c.want.h);
    EXPECT_EQ(got.sx, c.want.sx);
    EXPECT_EQ(got.sy, c.want.sy);
  }
}

PixelStore MakeStore(int32_t width, int32_t height, int bits) {
  VirtualBufferDescription d;
  d.width = width;
  d.height = height;
  d.bit_count = bits;
  return *CreatePixelStore(d);
}

BitmapFile MakeBitmap(const testing::BmpRecipe& desc) {
  BitmapFile file;
  file.Adopt(BuildBmp(desc));
  EXPECT_TRUE(file.CheckLayout());
  return file;
}

TEST(BlitRectTest, DepthPairs) {
  testing::BmpRecipe spec8 = PatternBmp(4, 2, 8, 1);
  spec8.pixels = {0, 1, 2, 0, 3, 0, 4, 5};
  const BitmapFile image8 = MakeBitmap(spec8);
  testing::BmpRecipe spec24 = PatternBmp(2, 1, 24, 1);
  spec24.pixels = {0x30, 0x20, 0x10, 0x03, 0x02, 0x01};  // 0x102030, 0x010203
  const BitmapFile image24 = MakeBitmap(spec24);

  for (auto blit : {&BlitRect, &BlitRectReference}) {
    PixelStore b8 = MakeStore(4, 2, 8);
    b8.Row(0)[0] = 9;
    ASSERT_TRUE(blit(b8, 0, 0, 4, 2, image8, 0, 0, true, 0));
    EXPECT_EQ(std::vector<uint8_t>(b8.Row(0), b8.Row(0) + 4), (std::vector<uint8_t>{9, 1, 2, 0}));
    EXPECT_EQ(std::vector<uint8_t>(b8.Row(1), b8.Row(1) + 4), (std::vector<uint8_t>{3, 0, 4, 5}));
    ASSERT_TRUE(blit(b8, 0, 0, 4, 1, image8, 0, 0, false, 0));
    EXPECT_EQ(b8.Row(0)[0], 0) << "flag off copies every index";

    PixelStore b24 = MakeStore(4, 2, 24);
    ASSERT_TRUE(blit(b24, 0, 0, 4, 1, image8, 0, 1, true, 0));
    const uint8_t* p = b24.Row(0);
    EXPECT_EQ(p[0], spec8.colors[3].blue);
    EXPECT_EQ(p[1], spec8.colors[3].green);
    EXPECT_EQ(p[2], spec8.colors[3].red);
    EXPECT_EQ(p[3] | p[4] | p[5], 0) << "index 0 left out";

    PixelStore c24 = MakeStore(2, 1, 24);
    ASSERT_TRUE(blit(c24, 0, 0, 2, 1, image24, 0, 0, true, 0x102030));
    EXPECT_EQ(std::vector<uint8_t>(c24.Row(0), c24.Row(0) + 6),
              (std::vector<uint8_t>{0, 0, 0, 0x03, 0x02, 0x01}));

    PixelStore d8 = MakeStore(2, 1, 8);
    EXPECT_FALSE(blit(d8, 0, 0, 2, 1, image24, 0, 0, false, 0)) << "24-bit onto 8-bit";
    EXPECT_EQ(d8.Row(0)[0] | d8.Row(0)[1], 0);
  }
}

// Every width around the vector block sizes, every sub-position, both transparency settings.
TEST(BlitRectTest, FastRowsMatchReferenceAtEveryWidth) {
  for (int bits : {8, 24}) {
    for (int store_bits : {8, 24}) {
      if (bits == 24 && store_bits == 8) continue;
      const BitmapFile image = MakeBitmap(PatternBmp(70, 5, bits, 3, 4));
      for (int w = 1; w <= 70; ++w) {
        for (int32_t t : {-1, 0, 2, 0x404040, 256}) {
          PixelStore fast = MakeStore(75, 6, store_bits);
          for (size_t i = 0; i < fast.bytes.size(); ++i)
            fast.bytes[i] = static_cast<uint8_t>(i * 7);
          PixelStore reference = fast;
          BlitRect(fast, 3, 1, w, 4, image, 70 - w, 1, t != -1, t);
          BlitRectReference(reference, 3, 1, w, 4, image, 70 - w, 1, t != -1, t);
          ASSERT_EQ(fast.bytes, reference.bytes)
              << bits << "->" << store_bits << " w " << w << " t " << t;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zbx
