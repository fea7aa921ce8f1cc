/*
 * Builds a tiny bitmap file in memory and checks how DecodeBmp orders its rows and what it
 * refuses. Each refused file differs from a good one in a single respect.
 */
#include "shell/draw/bmp_decode.h"

#include <vector>

#include <gtest/gtest.h>

namespace zbx {
namespace {

// A 2 x 2 BMP: 24-bit bottom-up (height > 0) or top-down (height < 0).
std::vector<uint8_t> TwoByTwo(int height_sign) {
  // The headers take 54 bytes; each row of two 3-byte pixels is padded from 6 to 8, giving 16
  // more.
  std::vector<uint8_t> b(54 + 16, 0);
  auto put = [&](size_t at, uint32_t v, int n) {
    // Low byte first, as the format stores numbers: a size of 70 becomes 70, 0, 0, 0.
    for (int i = 0; i < n; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, static_cast<uint32_t>(b.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, 2, 4);
  // A sign of -1 stores 0xFFFFFFFE, which reads back as height -2 and marks the rows as top-down.
  put(22, static_cast<uint32_t>(2 * height_sign), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  // Stored rows: first row red, blue; second row green, white (blue, green, red bytes).
  const uint8_t rows[] = {0, 0, 255, 255, 0, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0, 0};
  std::copy(std::begin(rows), std::end(rows), b.begin() + 54);
  return b;
}

TEST(BmpPictureTest, ReadsRowsInTheirStoredOrder) {
  const auto up = DecodeBmp(TwoByTwo(1));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->Pixel(0, 1), 0xFF0000u) << "bottom-up: the first stored row is the bottom one";
  EXPECT_EQ(up->Pixel(1, 1), 0x0000FFu);
  EXPECT_EQ(up->Pixel(0, 0), 0x00FF00u);
  EXPECT_EQ(up->Pixel(1, 0), 0xFFFFFFu);
  const auto down = DecodeBmp(TwoByTwo(-1));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->Pixel(0, 0), 0xFF0000u);
}

TEST(BmpPictureTest, RefusesWhatItCannotRead) {
  auto truncated = TwoByTwo(1);
  // Leaves 6 of the 16 pixel bytes.
  truncated.resize(60);
  auto magic = TwoByTwo(1);
  magic[0] = 'X';
  auto compressed = TwoByTwo(1);
  compressed[30] = 1;
  auto bits = TwoByTwo(1);
  bits[28] = 4;
  for (const auto& bytes : {truncated, magic, compressed, bits})
    EXPECT_FALSE(DecodeBmp(bytes));
}

}  // namespace
}  // namespace zbx
