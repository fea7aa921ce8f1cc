#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "component/module_image.h"
#include "component/module_resource.h"

namespace zbx {
namespace {

// A 3 x 2 picture: colour indices 0..5 of a 16-colour table.
std::vector<uint8_t> SmallBmp(int bits) {
  std::vector<uint32_t> palette(16);
  for (uint32_t i = 0; i < 16; ++i) palette[i] = 0x00010203 * i;
  const uint8_t indices[] = {0, 1, 2, 3, 4, 5};
  return EncodeIndexedBmp(3, 2, bits, palette, indices);
}

void SetLe32(std::vector<uint8_t>* b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(ModuleImageTest, DecodesWhatItEncodesAt4And8Bits) {
  for (int bits : {4, 8}) {
    const auto image = DecodeModuleBitmap(SmallBmp(bits), 0);
    ASSERT_TRUE(image) << bits;
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixels,
              (std::vector<uint32_t>{0, 0x010203, 0x020406, 0x030609, 0x04080C, 0x050A0F}));
    EXPECT_EQ(image->opaque, (std::vector<uint8_t>{0, 1, 1, 1, 1, 1}));
  }
}

TEST(ModuleImageTest, ReadsTopDownRows) {
  std::vector<uint8_t> bmp = SmallBmp(8);
  // Swap the two 4-byte rows and say the rows go top down.
  const size_t data = bmp.size() - 8;
  std::swap_ranges(bmp.begin() + data, bmp.begin() + data + 4, bmp.begin() + data + 4);
  SetLe32(&bmp, 22, static_cast<uint32_t>(-2));
  const auto image = DecodeModuleBitmap(bmp);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels[1], 0x010203u);
  EXPECT_EQ(image->pixels[5], 0x050A0Fu);
}

TEST(ModuleImageTest, RefusesMalformedPictures) {
  const struct {
    const char* what;
    std::function<void(std::vector<uint8_t>*)> spoil;
  } cases[] = {
      {"not a BMP", [](auto* b) { (*b)[0] = 'X'; }},
      {"cut in the pixels", [](auto* b) { b->resize(b->size() - 1); }},
      {"cut in the header", [](auto* b) { b->resize(30); }},
      {"24 bits", [](auto* b) { (*b)[28] = 24; }},
      {"compressed", [](auto* b) { (*b)[30] = 2; }},
      {"zero width", [](auto* b) { SetLe32(b, 18, 0); }},
      {"huge width", [](auto* b) { SetLe32(b, 18, 0x7FFFFFFF); }},
      {"negative width", [](auto* b) { SetLe32(b, 18, 0xFFFFFFFD); }},
      {"zero height", [](auto* b) { SetLe32(b, 22, 0); }},
      {"most negative height", [](auto* b) { SetLe32(b, 22, 0x80000000); }},
      {"pixels past the end", [](auto* b) { SetLe32(b, 10, 0xFFFFFFF0); }},
      {"header past the end", [](auto* b) { SetLe32(b, 14, 0xFFFFFFF0); }},
      {"more colours than the bits allow", [](auto* b) { SetLe32(b, 46, 257); }},
      {"index outside a short colour table", [](auto* b) { SetLe32(b, 46, 4); }},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bmp = SmallBmp(8);
    c.spoil(&bmp);
    EXPECT_FALSE(DecodeModuleBitmap(bmp)) << c.what;
  }
}

TEST(ModuleResourceTest, FindsRecordsByTypeAndId) {
  std::vector<uint8_t> block;
  const uint8_t a[] = {1, 2, 3}, b[] = {4}, c[] = {5, 6};
  AppendModuleResource(&block, ModuleResourceType::kBitmap, 1, a);
  AppendModuleResource(&block, ModuleResourceType::kIcon, 1, b);
  AppendModuleResource(&block, ModuleResourceType::kBitmap, 7, c);
  const auto found = [&](ModuleResourceType t, uint32_t id) {
    const auto s = FindModuleResource(block, t, id);
    return s ? std::vector<uint8_t>(s->begin(), s->end()) : std::vector<uint8_t>{0xFF};
  };
  EXPECT_EQ(found(ModuleResourceType::kBitmap, 1), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(found(ModuleResourceType::kIcon, 1), (std::vector<uint8_t>{4}));
  EXPECT_EQ(found(ModuleResourceType::kBitmap, 7), (std::vector<uint8_t>{5, 6}));
  EXPECT_FALSE(FindModuleResource(block, ModuleResourceType::kIcon, 7));
}

TEST(ModuleResourceTest, RefusesBlocksWhoseRecordsRunPastTheEnd) {
  std::vector<uint8_t> block;
  const uint8_t a[] = {1, 2, 3}, b[] = {4};
  AppendModuleResource(&block, ModuleResourceType::kBitmap, 1, a);
  AppendModuleResource(&block, ModuleResourceType::kIcon, 1, b);
  const size_t second_size = 9 + 12 + 3 + 8;
  std::vector<uint8_t> spoiled = block;
  SetLe32(&spoiled, second_size, 0xFFFFFFF0);
  EXPECT_FALSE(FindModuleResource(spoiled, ModuleResourceType::kIcon, 1));
  spoiled = block;
  spoiled.resize(block.size() - 1);
  EXPECT_FALSE(FindModuleResource(spoiled, ModuleResourceType::kIcon, 1));
  spoiled = block;
  spoiled[0] = 'Y';
  EXPECT_FALSE(FindModuleResource(spoiled, ModuleResourceType::kBitmap, 1));
  EXPECT_FALSE(ReadModuleImage("/nonexistent/module.so", ModuleResourceType::kIcon, 1));
}

}  // namespace
}  // namespace zbx
