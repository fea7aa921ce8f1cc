#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/help/help_text.h"

namespace zbx {
namespace {

TEST(HelpText, HeadingsAndParagraphs) {
  const auto blocks = ParseHelpText(
      "\xEF\xBB\xBF# 遊び方\r\nかんじを\nうつ。\n\n\nThe ship\nmoves.\n# Keys\nF1 help");
  using K = HelpBlock::Kind;
  ASSERT_EQ(blocks.size(), 5u);
  const std::pair<K, std::string> expect[] = {{K::kHeading, "遊び方"},
                                              {K::kParagraph, "かんじをうつ。"},
                                              {K::kParagraph, "The ship moves."},
                                              {K::kHeading, "Keys"},
                                              {K::kParagraph, "F1 help"}};
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(blocks[i].kind, expect[i].first) << i;
    EXPECT_EQ(blocks[i].text, expect[i].second) << i;
  }
  EXPECT_TRUE(ParseHelpText("").empty());
  EXPECT_TRUE(ParseHelpText("\n \n\t\n").empty());
}

// Every character 10 pixels wide.
int Width(std::string_view s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n * 10;
}

TEST(HelpText, WrapsAtBlanksOrAnywhereInJapanese) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one two three", 80, {"one two", "three"}},
      {"あいうえおかきくけこ", 40, {"あいうえ", "おかきく", "けこ"}},
      {"abcdefghij", 30, {"abc", "def", "ghi", "j"}},
      {"wide", 5, {"w", "i", "d", "e"}},  // narrower than one character
      {"", 50, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.width, Width), c.lines) << c.text;
}

}  // namespace
}  // namespace zbx
