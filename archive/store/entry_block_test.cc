#include "archive/store/entry_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zbx {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(EntryBlockTest, NameFieldIsSmallestMultipleOfFourAboveNameLength) {
  const struct {
    size_t name_length;
    size_t field;
  } cases[] = {{0, 4}, {3, 4}, {4, 8}, {7, 8}, {8, 12}, {9, 12}, {11, 12}, {12, 16}};
  for (const auto& c : cases) {
    EXPECT_EQ(EntryBlock::NameFieldLength(c.name_length), c.field) << c.name_length;
  }
}

TEST(EntryBlockTest, LayoutOfShortNames) {
  const std::vector<uint8_t> data = {0xAA, 0xBB};
  const struct {
    std::string name;
    std::vector<uint8_t> block;
  } cases[] = {
      {"abc", {6, 0, 0, 0, 'a', 'b', 'c', 0, 0xAA, 0xBB}},
      {"abcd", {10, 0, 0, 0, 'a', 'b', 'c', 'd', 0, 0, 0, 0, 0xAA, 0xBB}},
      {"", {6, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xBB}},
  };
  for (const auto& c : cases) {
    auto block = EntryBlock::Make(c.name, data);
    ASSERT_TRUE(block);
    EXPECT_EQ(std::vector<uint8_t>(block->Bytes().begin(), block->Bytes().end()), c.block)
        << "'" << c.name << "'";
    EXPECT_EQ(block->Name(), c.name);
    EXPECT_EQ(std::vector<uint8_t>(block->Data().begin(), block->Data().end()), data);
  }
}

TEST(EntryBlockTest, GameBitmapBlockStartsWithItsBodyLength) {
  const std::vector<uint8_t> file(20678, 0x5A);
  auto block = EntryBlock::Make("Beam2.bmp", file);
  ASSERT_TRUE(block);
  // 12-byte name field + 20678 data bytes = 20690 = 0x50D2.
  EXPECT_EQ(block->BodyLength(), 20690u);
  const std::vector<uint8_t> head(block->Bytes().begin(), block->Bytes().begin() + 16);
  EXPECT_EQ(head, (std::vector<uint8_t>{0xD2, 0x50, 0x00, 0x00, 'B', 'e', 'a', 'm', '2', '.', 'b',
                                        'm', 'p', 0, 0, 0}));
  EXPECT_EQ(block->Data().size(), 20678u);
}

TEST(EntryBlockTest, EmptyDataGivesBodyOfNameFieldOnly) {
  auto block = EntryBlock::Make("Beam2.bmp", {});
  ASSERT_TRUE(block);
  EXPECT_EQ(block->BodyLength(), 12u);
  EXPECT_TRUE(block->Data().empty());
}

TEST(EntryBlockTest, FromBodyAcceptsOnlyBodiesHoldingTheirNameField) {
  const struct {
    std::string body;
    bool accepted;
    std::string name;
    size_t data_length;
  } cases[] = {
      {"", false, "", 0},
      {"abcd", false, "", 0},                    // no NUL at all
      {std::string("abcd\0", 5), false, "", 0},  // name field would be 8 bytes
      {std::string("\0", 1), false, "", 0},      // empty name needs 4 bytes
      {std::string("\0\0\0\0", 4), true, "", 0},
      {std::string("abc\0", 4), true, "abc", 0},
      {std::string("abc\0xy", 6), true, "abc", 2},
      {std::string("abcdefg\0", 8), true, "abcdefg", 0},
  };
  for (const auto& c : cases) {
    const auto body = Bytes(c.body);
    auto block = EntryBlock::FromBody(body);
    ASSERT_EQ(block.has_value(), c.accepted) << c.body.size();
    if (!block) continue;
    EXPECT_EQ(block->Name(), c.name);
    EXPECT_EQ(block->Data().size(), c.data_length);
    EXPECT_EQ(block->BodyLength(), body.size());
  }
}

TEST(EntryBlockTest, FromBodyKeepsPaddingBytesAsStored) {
  const auto body =
      Bytes(std::string("ab\0\x7F"
                        "data",
                        8));
  auto block = EntryBlock::FromBody(body);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->Name(), "ab");
  EXPECT_EQ(std::string(block->Data().begin(), block->Data().end()), "data");
  EXPECT_EQ(std::vector<uint8_t>(block->Body().begin(), block->Body().end()), body);
}

}  // namespace
}  // namespace zbx
