#include "base/bmp_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/little_endian.h"

namespace zbx {
namespace {

// A 3 x 2 picture of the given depth whose pixel (x, y) is colour index x + 3 * y (indexed
// depths) or that colour written out; `height_sign` -1 stores it top-down; `core` writes the
// 12-byte header with 3-byte table entries.
std::vector<uint8_t> Picture(int bits, int height_sign = 1, bool core = false) {
  const uint32_t header = core ? 12 : 40;
  const uint32_t entry = core ? 3 : 4;
  const uint32_t colours = bits <= 8 ? 1u << bits : 0;
  const uint32_t stride = (3 * bits + 31) / 32 * 4;
  const uint32_t offset = 14 + header + colours * entry;
  std::vector<uint8_t> b = {'B', 'M'};
  Put32(b, offset + 2 * stride);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, header);
  if (core) {
    Put16(b, 3);
    Put16(b, static_cast<uint16_t>(2 * height_sign));
    Put16(b, 1);
    Put16(b, bits);
  } else {
    Put32(b, 3);
    Put32(b, static_cast<uint32_t>(2 * height_sign));
    Put16(b, 1);
    Put16(b, bits);
    for (int i = 0; i < 6; ++i) Put32(b, 0);
  }
  for (uint32_t i = 0; i < colours; ++i) {
    for (uint32_t k = 0; k < entry; ++k) b.push_back(k < 3 ? static_cast<uint8_t>(i * 40 + k) : 0);
  }
  for (int stored = 0; stored < 2; ++stored) {
    const int y = height_sign > 0 ? 1 - stored : stored;
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < 3; ++x) {
      const uint32_t index = (x + 3 * y) % (bits == 1 ? 2 : 6);
      switch (bits) {
        case 1:
          row[x / 8] |= static_cast<uint8_t>(index << (7 - x % 8));
          break;
        case 4:
          row[x / 2] |= static_cast<uint8_t>(index << (x % 2 ? 0 : 4));
          break;
        case 8:
          row[x] = static_cast<uint8_t>(index);
          break;
        default:
          for (int k = 0; k < 3; ++k)
            row[x * (bits / 8) + k] = static_cast<uint8_t>(index * 40 + k);
      }
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

uint32_t Colour(uint32_t index) {
  return (index * 40 + 2) << 16 | (index * 40 + 1) << 8 | index * 40;
}

TEST(BmpFile, ReadsEveryDepthInBothRowOrders) {
  struct Case {
    int bits;
    int height_sign;
    bool core;
  };
  for (const Case c :
       {Case{1, 1, false}, Case{4, 1, false}, Case{8, 1, false}, Case{24, 1, false},
        Case{32, 1, false}, Case{8, -1, false}, Case{24, -1, false}, Case{4, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, height sign " << c.height_sign
                                    << (c.core ? ", core header" : ""));
    const std::vector<uint8_t> bytes = Picture(c.bits, c.height_sign, c.core);
    std::string why;
    const auto file = ReadBmpFile(bytes, &why);
    ASSERT_TRUE(file) << why;
    EXPECT_EQ(file->width, 3);
    EXPECT_EQ(file->height, 2);
    EXPECT_EQ(file->top_down, c.height_sign < 0);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        const uint32_t index = (x + 3 * y) % (c.bits == 1 ? 2 : 6);
        EXPECT_EQ(file->Rgb(x, y), Colour(index)) << x << "," << y;
        if (c.bits <= 8) EXPECT_EQ(file->Index(x, y), index);
      }
    }
  }
}

TEST(BmpFile, RefusesWhatDoesNotFitItsBytes) {
  struct Case {
    const char* what;
    size_t at;  // byte to change, or the size to cut to when `cut`
    uint32_t value;
    bool cut;
  };
  const Case cases[] = {
      {"magic", 0, 'X', false},
      {"header size", 14, 20, false},
      {"zero width", 18, 0, false},
      {"huge width", 20, 0x7F, false},
      {"depth", 28, 16, false},
      {"compression", 30, 1, false},
      {"table past the end", 70, 0, true},
      {"rows past the end", 1078 + 7, 0, true},
      {"pixel offset past the end", 11, 0xFF, false},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = Picture(8);
    if (c.cut) {
      bytes.resize(c.at);
    } else {
      bytes[c.at] = static_cast<uint8_t>(c.value);
    }
    std::string why;
    EXPECT_FALSE(ReadBmpFile(bytes, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  EXPECT_FALSE(ReadBmpFile(Picture(8), nullptr, 2)) << "a side beyond the caller's limit";
}

}  // namespace
}  // namespace zbx
