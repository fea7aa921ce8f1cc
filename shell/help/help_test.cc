/*
 * Tests the two steps that turn a help file into lines: ParseHelpText, which makes headings and
 * paragraphs, and WrapText, which breaks a text to a pixel width. Wrapping takes its measure as a
 * function, so the fixed-width Width stands in for a font and the expected breaks can be counted
 * by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/help/help_text.h"

namespace zbx {
namespace {

TEST(HelpText, HeadingsAndParagraphs) {
  // The byte-order mark is skipped and the line breaks are mixed on purpose. Lines joined in
  // Japanese get no blank between them, while "The ship" and "moves." do.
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
  // Block 1 is the paragraph, so the headings are 0, 2 and 3. Only the first has a topic: "{#}"
  // has no blank before it and no name, and "a {#b} c" does not end with the brace.
  const auto topics = ParseHelpText("# 速さの設定 {#speed}\n本文\n# {#}\n# a {#b} c\n");
  ASSERT_EQ(topics.size(), 4u);
  EXPECT_EQ(topics[0].text, "速さの設定");
  EXPECT_EQ(topics[0].topic, "speed");
  EXPECT_EQ(topics[1].topic, "");  // no text, no topic: a plain heading
  EXPECT_EQ(topics[2].text, "{#}");
  EXPECT_EQ(topics[3].text, "a {#b} c");
  EXPECT_EQ(topics[3].topic, "");
  EXPECT_TRUE(ParseHelpText("").empty());
  EXPECT_TRUE(ParseHelpText("\n \n\t\n").empty());
}

// Every character 10 pixels wide.
int Width(std::string_view s) {
  // Counts the bytes that do not continue a UTF-8 character, so the three bytes of "あ" count once
  // and measure 10.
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
  // In the first case "one two " is exactly 80 wide and fits; its trailing blank is dropped from
  // the line. An empty text still gives one empty line.
  const Case cases[] = {
      {"one two three", 80, {"one two", "three"}},
      {"あいうえおかきくけこ", 40, {"あいうえ", "おかきく", "けこ"}},
      {"abcdefghij", 30, {"abc", "def", "ghi", "j"}},
      {"wide", 5, {"w", "i", "d", "e"}},  // narrower than one character
      {"", 50, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.width, Width), c.lines) << c.text;
}

// The Japanese rules: what may not begin a line is kept with the character before it, an
// opening bracket with the one after it, and numbers, key names and addresses stay whole.
TEST(HelpText, KeepsTheJapaneseLineBreakingRules) {
  struct Case {
    const char* why;
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  // At width 40 "ひらがな" would fit, but the middle dot may not begin the next line, so "な" moves
  // down with it. At width 80 the blank after "なまえを" is used because the line is 50 wide there, at
  // least half full; the one after a lone "あ" comes at 20 and is passed over.
  const Case cases[] = {
      {"middle dot", "ひらがな・カタカナ", 40, {"ひらが", "な・カタ", "カナ"}},
      {"small kana", "あきゃっ", 30, {"あ", "きゃっ"}},
      {"long vowel", "あカー", 20, {"あ", "カー"}},
      {"closing bracket and stop", "ここの(つ)。です", 50, {"ここの", "(つ)。で", "す"}},
      {"opening bracket", "あい「うえ", 30, {"あい", "「うえ"}},
      {"number", "速さは3000ミリ秒", 60, {"速さは", "3000ミリ", "秒"}},
      {"key name", "ヘルプはF1キー", 50, {"ヘルプは", "F1キー"}},
      {"number and its unit", "あいう3000ミリ", 70, {"あいう", "3000ミリ"}},
      {"address", "出典https://a.jp/x.html", 100, {"出典", "https://a.", "jp/x.html"}},
      {"full-width number", "値は１２３円", 40, {"値は", "１２３円"}},
      {"blank first", "なまえを いれます。", 80, {"なまえを", "いれます。"}},
      {"but not a blank early in the line", "あ いうえおかきくけ", 80, {"あ いうえおかき", "くけ"}},
      {"nor a blank that only spaces a Latin word",
       "EDICT を使いました",
       80,
       {"EDICT を使", "いました"}},
      {"no place the rules allow: full lines", "ゃゃゃゃゃ", 20, {"ゃゃ", "ゃゃ", "ゃ"}},
  };
  // A failure prints the rule's name rather than the text.
  for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.width, Width), c.lines) << c.why;
}

}  // namespace
}  // namespace zbx
