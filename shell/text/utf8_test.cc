#include "shell/text/utf8.h"

#include <gtest/gtest.h>

#include <utility>

namespace zbx {
namespace {

TEST(Utf8Test, CodePointsOfEveryLengthRoundTrip) {
  const std::u32string text = U"A\u00e9\u7df4\U0001F600";
  EXPECT_EQ(EncodeUtf8(text), "A\xc3\xa9\xe7\xb7\xb4\xf0\x9f\x98\x80");
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
}

TEST(Utf8Test, SequenceLengthFollowsTheLeadByteAndMovesOnOverBadOnes) {
  const std::pair<char, size_t> cases[] = {
      {'a', 1}, {'\303', 2}, {'\347', 3}, {'\360', 4}, {'\200', 1}, {'\370', 1}, {'\377', 1},
  };
  for (auto [lead, length] : cases)
    EXPECT_EQ(Utf8SequenceLength(lead), length) << static_cast<int>(lead);
}

// A bad byte becomes one U+FFFD and decoding goes on with the next byte.
TEST(Utf8Test, MalformedBytesDecodeAsReplacementCharacters) {
  const struct {
    const char* bytes;
    std::u32string code_points;
  } cases[] = {
      {"a\377b", U"a\uFFFDb"},
      {"\347\267", U"\uFFFD\uFFFD"},  // cut off at the end
      {"\347ab", U"\uFFFDab"},        // lead byte without its trail bytes
      {"\200", U"\uFFFD"},            // a trail byte alone
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.code_points) << c.bytes;
}

// Names are counted and shortened by whole characters, whatever their byte lengths.
TEST(Utf8Test, CountsAndDropsWholeCharacters) {
  EXPECT_EQ(CountUtf8Chars(""), 0u);
  EXPECT_EQ(CountUtf8Chars("A\u00e9\u7df4\U0001F600"), 4u);
  std::string name = "\u305f\u308dA\U0001F600";
  for (const char* left : {"\u305f\u308dA", "\u305f\u308d", "\u305f", "", ""}) {
    DropLastUtf8Char(name);
    EXPECT_EQ(name, left);
  }
}

}  // namespace
}  // namespace zbx
