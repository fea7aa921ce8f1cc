// K<n>Q.DAT as written reads back, item for item, through the game's sequential text input.
#include "tools/questions/question_file.h"

#include <gtest/gtest.h>

#include "shell/files/text_input.h"
#include "shell/text/shift_jis.h"

namespace zbx {
namespace {

std::vector<std::string> ReadBack(const std::string& bytes) {
  TextInput input(bytes);
  std::vector<std::string> values;
  std::string item;
  while (input.ReadItem(&item)) {
    const auto utf8 = ShiftJisToUtf8(item);
    EXPECT_TRUE(utf8.has_value());
    EXPECT_FALSE(utf8->empty());
    EXPECT_EQ((*utf8)[0], kItemLead);
    values.push_back(utf8->substr(1));  // the reader drops the lead character
  }
  return values;
}

TEST(QuestionFile, EntriesRoundTripThroughTheItemReader) {
  const std::vector<QuestionEntry> entries = {
      {"練", "ね(る)・レン", "ねり歯みがき・レン習・訓レン", "ね　　　　　　レン　　　レン"},
      // A mask that begins with ideographic spaces keeps them.
      {"現", "あらわ(れる)・ゲン", "いきなりあらわれた・出ゲン・ゲン金",
       "　　　　あらわ　　　　ゲン　ゲン"},
      // A comma inside a value survives only in quotes.
      {"河", "かわ・カ", "かわ,豚(ぶた)・運ガ", "かわ"},
      {"", " ", "a ", "x"},
  };
  std::string bytes, error;
  ASSERT_TRUE(EncodeQuestionFile(entries, &bytes, &error)) << error;
  EXPECT_NE(bytes.find("\"@"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'),
            std::count(bytes.begin(), bytes.end(), '\r'));

  const auto values = ReadBack(bytes);
  ASSERT_EQ(values.size(), entries.size() * 4);
  for (size_t e = 0; e < entries.size(); ++e) {
    EXPECT_EQ(values[4 * e + 0], entries[e].kanji);
    EXPECT_EQ(values[4 * e + 1], entries[e].reading);
    EXPECT_EQ(values[4 * e + 2], entries[e].sentence);
    EXPECT_EQ(values[4 * e + 3], entries[e].mask);
  }

  // The tools' own reader gives back the entries.
  std::vector<QuestionEntry> decoded;
  ASSERT_TRUE(DecodeQuestionFile(bytes, &decoded, &error)) << error;
  ASSERT_EQ(decoded.size(), entries.size());
  for (size_t e = 0; e < entries.size(); ++e) {
    EXPECT_EQ(decoded[e].kanji, entries[e].kanji);
    EXPECT_EQ(decoded[e].mask, entries[e].mask);
  }
}

TEST(QuestionFile, DecodingRefusesEmptyItemsAndBytesThatAreNotShiftJis) {
  std::vector<QuestionEntry> entries;
  std::string error;
  EXPECT_FALSE(DecodeQuestionFile("@a,,@c,@d\r\n", &entries, &error));
  EXPECT_NE(error.find("item 2"), std::string::npos);
  EXPECT_FALSE(DecodeQuestionFile("@\x82\r\n", &entries, &error));
  // A part entry at the end is not an entry.
  ASSERT_TRUE(DecodeQuestionFile("@a,@b,@c,@d\r\n@e\r\n", &entries, &error));
  EXPECT_EQ(entries.size(), 1u);
}

TEST(QuestionFile, ValuesThatCannotBeStoredAreRefused) {
  std::string bytes, error;
  EXPECT_FALSE(EncodeQuestionFile({{"犬", "\"いぬ\"", "x", "x"}}, &bytes, &error));
  EXPECT_FALSE(EncodeQuestionFile({{"犬", "いぬ", "🐕", "x"}}, &bytes, &error));
  EXPECT_NE(error, "");
}

}  // namespace
}  // namespace zbx
