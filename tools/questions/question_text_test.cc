// Sound variants of readings, and the usage line and mask made from the marked sentence.
#include <gtest/gtest.h>

#include "tools/questions/kana_text.h"
#include "tools/questions/question_source.h"

namespace zbx {
namespace {

bool Has(const std::vector<std::u32string>& v, const std::u32string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(QuestionText, SoundVariantsCoverVoicingAndDoubling) {
  struct Case {
    std::u32string reading, spelling;
    bool expected;
  };
  const std::vector<Case> cases = {
      {U"カ", U"ガ", true},         {U"ヒャク", U"ビャク", true}, {U"ヒャク", U"ピャク", true},
      {U"イチ", U"イッ", true},     {U"ガク", U"ガッ", true},     {U"かわ", U"がわ", true},
      {U"チュウ", U"ジュウ", true}, {U"つき", U"づき", true},     {U"つき", U"ずき", true},
      {U"ひと", U"びと", true},     {U"カ", U"か", false},        {U"サン", U"ザッ", false},
      {U"ね", U"ぬ", false},        {U"ロク", U"ロッ", true},     {U"キ", U"ッ", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Has(SoundVariants(c.reading), c.spelling), c.expected)
        << EncodeUtf8(c.reading) << " -> " << EncodeUtf8(c.spelling);
}

TEST(QuestionText, MaskMarksTheKanaAtTheirCells) {
  struct Case {
    std::u32string marked, sentence, mask;
  };
  const std::vector<Case> cases = {
      {U"[ね]り歯みがき・[レン]習・訓[レン]", U"ねり歯みがき・レン習・訓レン",
       U"ね　　　　　　レン　　　レン"},
      {U"いきなり[あらわ]れた・出[ゲン]・[ゲン]金", U"いきなりあらわれた・出ゲン・ゲン金",
       U"　　　　あらわ　　　　ゲン　ゲン"},
      // Half-width parentheses take one cell each: 豚(ぶた) is four full-width positions.
      {U"[かわ]の豚(ぶた)でフグ・運[ガ]・[カ]川", U"かわの豚(ぶた)でフグ・運ガ・カ川",
       U"かわ　　　　　　　　　　ガ　カ"},
  };
  for (const auto& c : cases) {
    const SentenceAndMask sm = MakeSentenceAndMask(c.marked);
    EXPECT_EQ(sm.error, "") << EncodeUtf8(c.marked);
    EXPECT_EQ(EncodeUtf8(sm.sentence), EncodeUtf8(c.sentence));
    EXPECT_EQ(EncodeUtf8(sm.mask), EncodeUtf8(c.mask));
  }
}

TEST(QuestionText, MalformedMarksAreRefused) {
  for (const std::u32string bad :
       {U"[あ", U"あ]", U"[[あ]]", U"[]あ", U"[字]", U"あいう", U"a[あ]", U"[あ]・🍎"}) {
    EXPECT_NE(MakeSentenceAndMask(bad).error, "") << EncodeUtf8(bad);
  }
}

TEST(QuestionText, SourceRowsNotesAndDroppedKanji) {
  const QuestionSource s = ParseQuestionSource(
      "# comment\n"
      "# dropped: 媛 滋 only in place names\n"
      "level\tkanji\treading\tsentence\tnote\n"
      "1\t犬\tいぬ・ケン\t[いぬ]をかう・ばん[ケン]\t\n"
      "20\t猫\tねこ\t[ねこ]・子[ねこ]\treview;uncovered:ビョウ rare;odd\n"
      "x\t猫\tねこ\t[ねこ]\t\n"
      "2\t猫\tねこ\n");
  ASSERT_EQ(s.rows.size(), 2u);
  EXPECT_EQ(s.rows[0].line, 4);
  EXPECT_EQ(s.rows[0].level, 1);
  EXPECT_FALSE(s.rows[0].review);
  EXPECT_TRUE(s.rows[1].review);
  EXPECT_EQ(s.rows[1].uncovered, std::vector<std::u32string>{U"ビョウ"});
  EXPECT_EQ(s.rows[1].unknown_tags, std::vector<std::string>{"odd"});
  EXPECT_EQ(s.dropped, (std::vector<std::u32string>{U"媛", U"滋"}));
  EXPECT_EQ(s.errors.size(), 2u);  // the level that is no number, the row of three cells
}

}  // namespace
}  // namespace zbx
