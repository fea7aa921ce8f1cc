#include "tools/common/bmp8_file.h"

#include <gtest/gtest.h>

namespace zbx {
namespace {

TEST(Bmp8File, RoundTripsOddWidthWithPaddedRows) {
  std::array<uint32_t, 256> palette{};
  for (int i = 0; i < 256; ++i) palette[i] = (i << 16) | ((255 - i) << 8) | (i / 2);
  Indexed8Image image = MakeIndexed8Image(5, 3, palette);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) image.At(x, y) = static_cast<uint8_t>(y * 10 + x);

  const std::vector<uint8_t> bytes = EncodeBmp8(image);
  EXPECT_EQ(bytes.size(), 14u + 40 + 1024 + 8 * 3);
  // Bottom-up: the first stored row is the image's last.
  EXPECT_EQ(bytes[1078], 20);

  Indexed8Image back;
  ASSERT_TRUE(DecodeBmp8(bytes, &back));
  EXPECT_EQ(back.pixels, image.pixels);
  EXPECT_EQ(back.palette, image.palette);
}

TEST(Bmp8File, RefusesTruncatedPixels) {
  Indexed8Image image = MakeIndexed8Image(8, 8, {});
  std::vector<uint8_t> bytes = EncodeBmp8(image);
  bytes.resize(bytes.size() - 1);
  Indexed8Image back;
  EXPECT_FALSE(DecodeBmp8(bytes, &back));
}

}  // namespace
}  // namespace zbx
