#include "shell/text/shift_jis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>

namespace zbx {
namespace {

struct RoundTrip {
  const char* utf8;
  const char* sjis;
};

TEST(ShiftJisTest, ConvertsBothWays) {
  const RoundTrip cases[] = {
      {"", ""},
      {"ABC,1", "ABC,1"},
      {"練", "\x97\xfb"},
      {"ね(る)・レン", "\x82\xcb(\x82\xe9)\x81\x45\x83\x8c\x83\x93"},
      {"スタ－ト", "\x83\x58\x83\x5e\x81\x7c\x83\x67"},  // the second byte 0x5C is no backslash
      {"ｱ", "\xb1"},                                     // half-width katakana
      {"\u3000", "\x81\x40"},                            // ideographic space
  };
  for (const RoundTrip& c : cases) {
    EXPECT_EQ(Utf8ToShiftJis(c.utf8), c.sjis) << c.utf8;
    EXPECT_EQ(ShiftJisToUtf8(c.sjis), c.utf8) << c.utf8;
  }
}

TEST(ShiftJisTest, WidthCountsHalfWidthAsOneCellAndFullWidthAsTwo) {
  EXPECT_EQ(ShiftJisWidth(""), 0u);
  EXPECT_EQ(ShiftJisWidth("豚(ぶた)"), 8u);  // three full-width mask positions and two halves
  EXPECT_EQ(ShiftJisWidth("ｶﾞ"), 2u);
  EXPECT_EQ(ShiftJisWidth("かわの豚(ぶた)でフグ・運ガ・カ川"), 32u);
  // One code point at a time.
  const std::pair<char32_t, std::optional<size_t>> characters[] = {
      {U'A', 1},
      {U'\\', 1},
      {U'ｶ', 1},
      {U'か', 2},
      {U'豚', 2},
      {U'\u3000', 2},
      {U'\uFFFD', std::nullopt},
      {U'한', std::nullopt},
      {U'😀', std::nullopt},
  };
  for (const auto& [c, width] : characters)
    EXPECT_EQ(ShiftJisWidth(c), width) << static_cast<uint32_t>(c);
}

TEST(ShiftJisTest, ReportsWhereConversionFails) {
  struct Case {
    std::string input;
    bool from_sjis;
    size_t offset;
  };
  const Case cases[] = {
      {"ab\x82", true, 2},     // lead byte cut off at the end
      {"a\x81\x20", true, 1},  // lead byte with a trail byte out of range
      {"ab\xff", false, 2},    // not UTF-8
      {"x😀", false, 1},        // a character Shift-JIS does not have
      {"한", false, 0},
  };
  for (const Case& c : cases) {
    EncodingError error;
    auto result = c.from_sjis ? ShiftJisToUtf8(c.input, &error) : Utf8ToShiftJis(c.input, &error);
    EXPECT_FALSE(result.has_value()) << c.input;
    EXPECT_EQ(error.offset, c.offset) << c.input;
    EXPECT_FALSE(error.message.empty());
  }
  EXPECT_FALSE(ShiftJisWidth("😀").has_value());
}

}  // namespace
}  // namespace zbx
