#include <gtest/gtest.h>

#include <vector>

#include "shell/draw/blit.h"
#include "shell/draw/bmp_decode.h"
#include "shell/draw/canvas.h"
#include "shell/draw/color.h"
#include "shell/draw/painter.h"

namespace zbx {
namespace {

// Every glyph a solid cell of 8 x 16 pixels, except blanks which are empty.
class BlockText : public TextRenderer {
 public:
  // The font is ignored and width counts bytes, so "abc" measures 24 x 16.
  Size Measure(const FontDesc&, std::string_view s) override {
    return {static_cast<int>(s.size()) * 8, 16};
  }
  TextMask Render(const FontDesc& f, std::string_view s) override {
    TextMask m{static_cast<int>(s.size()) * 8, 16, {}};
    m.coverage.assign(static_cast<size_t>(m.width) * m.height, 0);
    // Glyph i starts at column i * 8 of every mask row: in "A B" the last letter covers columns 16
    // to 23, and the blank keeps coverage 0.
    for (size_t i = 0; i < s.size(); ++i)
      if (s[i] != ' ')
        for (int y = 0; y < 16; ++y)
          for (int x = 0; x < 8; ++x) m.coverage[y * m.width + i * 8 + x] = 255;
    return m;
  }
};

TEST(Color, GameColoursAreBlueGreenRed) {
  EXPECT_EQ(RGB(255, 0, 0), 0x0000FFu);
  EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
  EXPECT_EQ(ToPixel(0x0000FF), 0xFF0000u);  // red on the display
  // Swapping red and blue twice gives the first value back.
  EXPECT_EQ(FromPixel(ToPixel(0x123456)), 0x123456u);
}

TEST(Blit, RasterOperations) {
  struct Case {
    RasterOp op;
    uint32_t expect;
  };
  // Over a 0x0F0000 background the three results are 0x0F0F00, 0x0F0000 and 0x000F00, so no two
  // operations can be confused.
  const Case cases[] = {{RasterOp::kSrcCopy, 0x0F0F00},
                        {RasterOp::kSrcAnd, 0x0F0000 & 0x0F0F00},
                        {RasterOp::kSrcInvert, 0x0F0000 ^ 0x0F0F00}};
  for (const Case& c : cases) {
    Surface dst(4, 4, 0x0F0000);
    const Surface src(2, 2, 0x0F0F00);
    // The 2 x 2 block covers x and y from 1 to 2, so (0, 0) and (3, 3) lie just outside it.
    Blit(dst, 1, 1, src, src.bounds(), c.op);
    EXPECT_EQ(dst.Pixel(1, 1), c.expect);
    EXPECT_EQ(dst.Pixel(2, 2), c.expect);
    EXPECT_EQ(dst.Pixel(0, 0), 0x0F0000u);
    EXPECT_EQ(dst.Pixel(3, 3), 0x0F0000u);
  }
}

TEST(Blit, MaskThenXorDrawsASpriteWithTransparency) {
  Surface dst(2, 1, 0x00AA00);
  const Surface mask(2, 1, 0xFFFFFF);
  Surface sprite(2, 1, 0);
  Surface m = mask;
  m.SetPixel(0, 0, 0);  // shape at x 0
  sprite.SetPixel(0, 0, 0xFF0000);
  // The AND must come first. It clears x 0 and keeps x 1, then the XOR puts red into the cleared
  // pixel. The other way round, the mask's black pixel would wipe out the sprite.
  Blit(dst, 0, 0, m, m.bounds(), RasterOp::kSrcAnd);
  Blit(dst, 0, 0, sprite, sprite.bounds(), RasterOp::kSrcInvert);
  EXPECT_EQ(dst.Pixel(0, 0), 0xFF0000u);
  EXPECT_EQ(dst.Pixel(1, 0), 0x00AA00u);
}

TEST(Blit, OverlappingCopyWithinOneSurface) {
  Surface s(6, 1);
  for (int x = 0; x < 6; ++x) s.SetPixel(x, 0, x + 1);
  // Moves 1, 2, 3, 4 one place right. A plain forward copy without the buffer would read what it
  // had just written and give 1, 1, 1, 1, 1, 6.
  Blit(s, 1, 0, s, {0, 0, 4, 1});
  EXPECT_EQ(std::vector<uint32_t>(s.pixels().begin(), s.pixels().end()),
            (std::vector<uint32_t>{1, 1, 2, 3, 4, 6}));
}

TEST(Blit, ClipsAtEveryEdge) {
  Surface dst(4, 4, 0);
  const Surface src(4, 4, 7);
  // Clipping the source start from -1 to 0 moves the destination from -2 to -1, so x and y from 0
  // to 2 are written.
  Blit(dst, -2, -2, src, {-1, -1, 10, 10});
  // Only one pixel of this copy fits, at (3, 3).
  Blit(dst, 3, 3, src, src.bounds());
  EXPECT_EQ(dst.Pixel(0, 0), 7u);
  EXPECT_EQ(dst.Pixel(3, 3), 7u);
  EXPECT_EQ(dst.Pixel(2, 2), 7u);  // source (-1, -1) clipped away: dst starts at (-1, -1)
  EXPECT_EQ(dst.Pixel(3, 0), 0u);
}

TEST(Painter, LinesLeaveOutTheirEndPointAndWidthThreeIsCentred) {
  Surface s(10, 10, 0);
  Painter p(s, nullptr);
  // Covers x 1 to 4; the end point at 5 is left out.
  p.DrawLine({1, 1}, {5, 1}, 0xFFFFFF);
  EXPECT_EQ(s.Pixel(1, 1), 0xFFFFFFu);
  EXPECT_EQ(s.Pixel(4, 1), 0xFFFFFFu);
  EXPECT_EQ(s.Pixel(5, 1), 0u);
  // Without its end point the line is the single pixel (2, 6), and width 3 spreads it by one on
  // each side. The colour 0x0000FF is red and reads back as pixel 0xFF0000.
  p.DrawLine({2, 6}, {3, 6}, 0x0000FF, 3);
  for (int y = 5; y <= 7; ++y)
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(s.Pixel(x, y), 0xFF0000u) << x << "," << y;
  EXPECT_EQ(s.Pixel(4, 6), 0u);
}

TEST(Surface, ResizeKeepsTheOverlapAndFillsWhatIsNew) {
  struct Case {
    int w, h;
  };
  // The sizes shrink both sides, grow one while shrinking the other in each direction, grow both,
  // go to nothing and stay the same.
  for (const Case c : {Case{5, 3}, Case{7, 2}, Case{2, 6}, Case{9, 8}, Case{0, 0}, Case{6, 4}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Surface s(6, 4);
    // Each pixel gets its own value, from 1 to 36, so a row kept at the wrong offset would show.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) s.SetPixel(x, y, 10 * y + x + 1);
    s.Resize(c.w, c.h, 0xABCDEF);
    ASSERT_EQ(s.width(), c.w);
    ASSERT_EQ(s.height(), c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        EXPECT_EQ(s.Pixel(x, y), x < 6 && y < 4 ? 10u * y + x + 1 : 0xABCDEFu) << x << "," << y;
  }
}

TEST(Canvas, BoxesCoverBothCornersAndTextIsTransparent) {
  BlockText text;
  Canvas c(&text, nullptr);
  // Set before Resize, which fills the new area with it.
  c.back_color = 0x000000;
  c.Resize(40, 40);
  c.Cls();
  // The outline runs through 2 and 5 on both axes, so (3, 3) is inside and stays black.
  c.Box(2, 2, 5, 5, 0xFFFFFF);
  EXPECT_EQ(c.PixelAt(5, 5), 0xFFFFFFu);
  EXPECT_EQ(c.PixelAt(3, 3), 0u);
  c.FilledBox(10, 10, 11, 11, 0x00FF00);
  EXPECT_EQ(c.PixelAt(11, 11), 0x00FF00u);
  EXPECT_EQ(c.PixelAt(12, 12), 0u);
  c.FilledBox(0, 20, 39, 39, 0x808080);
  // The cells start at x 0, 8 and 16, so (9, 21) falls in the blank and the position ends at 24.
  c.DrawText(0, 20, "A B", 0x0000FF);
  EXPECT_EQ(c.PixelAt(1, 21), 0x0000FFu);
  EXPECT_EQ(c.PixelAt(9, 21), 0x808080u);  // the blank leaves the background
  EXPECT_EQ(c.current_x, 24);
  EXPECT_EQ(c.TextWidth("abc"), 24);
}

TEST(Canvas, ChangesAreReported) {
  int changes = 0;
  // No text is drawn here, so the canvas can do without a renderer.
  Canvas c(nullptr, [&] { ++changes; });
  c.Resize(4, 4);
  // Resize reports a change as well, so the count restarts before the three calls under test.
  changes = 0;
  c.PSet(1, 1, 0);
  c.Line(0, 0, 3, 3, 0);
  c.CopyFrom(0, 0, 2, 2, c, 2, 2);
  EXPECT_EQ(changes, 3);
}

// Assembles an uncompressed bitmap file from a header, a palette and pixel bytes. The bits are
// appended as given, so the caller supplies the row padding and the bottom-up order.
std::vector<uint8_t> Bmp(int width, int height, int bpp, const std::vector<uint32_t>& palette,
                         const std::vector<uint8_t>& bits) {
  std::vector<uint8_t> f(54);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  f[0] = 'B';
  f[1] = 'M';
  // Pixel data follows the palette: two entries of 4 bytes put it at 62.
  put32(10, 54 + static_cast<uint32_t>(palette.size()) * 4);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  f[26] = 1;
  f[28] = static_cast<uint8_t>(bpp);
  put32(46, static_cast<uint32_t>(palette.size()));
  for (uint32_t c : palette)
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(c >> (8 * i)));
  f.insert(f.end(), bits.begin(), bits.end());
  // Written last, once the palette and pixels have given the file its full length.
  put32(2, static_cast<uint32_t>(f.size()));
  return f;
}

TEST(DecodeBmp, EightAndTwentyFourBitBottomUp) {
  // 2 x 2, 8 bits: rows padded to 4 bytes, bottom row first.
  const auto eight = Bmp(2, 2, 8, {0x0000FF, 0x00FF00}, {1, 0, 0, 0, 0, 1, 0, 0});
  const auto s8 = DecodeBmp(eight);
  ASSERT_TRUE(s8);
  EXPECT_EQ(s8->Pixel(0, 0), 0x0000FFu);
  EXPECT_EQ(s8->Pixel(1, 0), 0x00FF00u);
  // The first stored row holds indexes 1 and 0, and it is the bottom one, so (0, 1) takes the
  // second palette entry.
  EXPECT_EQ(s8->Pixel(0, 1), 0x00FF00u);
  // 1 x 1, 24 bits, stored blue, green, red.
  const auto t = Bmp(1, 1, 24, {}, {0x10, 0x20, 0x30, 0});
  const auto s24 = DecodeBmp(t);
  ASSERT_TRUE(s24);
  EXPECT_EQ(s24->Pixel(0, 0), 0x302010u);
}

TEST(DecodeBmp, RefusesBrokenFiles) {
  auto ok = Bmp(2, 2, 8, {0, 0}, {0, 0, 0, 0, 0, 0, 0, 0});
  std::vector<std::vector<uint8_t>> broken;
  broken.push_back({'B', 'M'});
  broken.push_back(std::vector<uint8_t>(ok.begin(), ok.end() - 1));  // short pixel data
  auto huge = ok;
  // The second byte of the width: 2 becomes 0x7F02, or 32514 pixels.
  huge[19] = 0x7F;  // width far beyond the data
  broken.push_back(huge);
  auto rle = ok;
  rle[30] = 1;  // compressed
  broken.push_back(rle);
  auto bad_offset = ok;
  // The top byte of the pixel data offset, which moves from 62 to far past the end of the file.
  bad_offset[13] = 0x7F;
  broken.push_back(bad_offset);
  for (const auto& f : broken) {
    std::string why;
    EXPECT_FALSE(DecodeBmp(f, &why));
    // A refusal must also give a reason.
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace zbx
