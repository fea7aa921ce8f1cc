// The checks of a grade's source: each fault a curator can make is caught and named.
#include "tools/questions/question_check.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tools/common/bmp8_file.h"
#include "tools/questions/kana_text.h"

namespace zbx {
namespace {

// A small dictionary: grade 1 犬 上 日 子, grade 2 毛, and 豚 of no school grade.
KanjiDictionary SmallDictionary() {
  return KanjiDictionary::Parse(
      "犬 3824 U72ac G1 S4 F1326 ケン いぬ いぬ- {dog}\n"
      "上 3e65 U4e0a G1 S3 ジョウ ショウ うえ あ.げる のぼ.る T1 かみ {above}\n"
      "日 467c U65e5 G1 S4 ニチ ジツ ひ -び -か {day}\n"
      "子 3b52 U5b50 G1 S3 シ ス こ {child}\n"
      "毛 4c53 U6bdb G2 S4 モウ け {fur}\n"
      "豚 4656 U8c5a S11 トン ぶた {pig}\n");
}

std::vector<std::string> RowErrors(const std::string& row, int grade = 1) {
  const QuestionSource s =
      ParseQuestionSource("level\tkanji\treading\tsentence\tnote\n" + row + "\n");
  std::vector<std::string> out;
  for (const auto& e : CheckQuestionSource(s, grade, SmallDictionary()))
    if (e.rfind("line 2", 0) == 0) out.push_back(e);
  return out;
}

TEST(QuestionCheck, AGoodRowHasNoFault) {
  EXPECT_EQ(RowErrors("1\t犬\tいぬ・ケン\t[いぬ]をかう・子[いぬ]・ばん[ケン]\t"),
            std::vector<std::string>{});
  // Voiced and doubled spellings, a later-grade kanji with its reading, a recorded exception.
  EXPECT_EQ(
      RowErrors(
          "1\t日\tひ・ニチ・ジツ\t[ニチ]よう[び]・豚(ぶた)と毛(け)の[ニッ]き\tuncovered:ジツ rare"),
      std::vector<std::string>{});
}

TEST(QuestionCheck, EachFaultOfARowIsNamed) {
  struct Case {
    const char* row;
    const char* fault;
  };
  const std::vector<Case> cases = {
      {"1\t毛\tけ・モウ\t[け]いと・[モウ]ふ", "not a kanji of grade 1"},
      {"1\t犬\tいぬ・ケン\t[いぬ]をかう・[ネコ]", "marked kana ネコ spell no reading"},
      {"1\t犬\tいぬ・ケン\t[いぬ]をかう・子[いぬ]", "reading ケン has no example"},
      {"1\t犬\tいぬ・ケン\t[いぬ]をかう・ばん[ケン]\tuncovered:ジン x",
       "uncovered ジン is not shown"},
      {"1\t犬\tいぬ・ケン\t犬と[いぬ]・ばん[ケン]", "contains the asked kanji"},
      {"1\t犬\tいぬ・ケン\t豚の[いぬ]・ばん[ケン]", "豚 of a later grade lacks its reading"},
      {"1\t犬\tいぬ・ケン\t毛の[いぬ]・ばん[ケン]", "毛 of a later grade lacks its reading"},
      {"1\t犬\tいぬ・ケン\t[いぬ]をかう・ばん[ケン", "sentence: [ without ]"},
      {"1\t犬\tいぬ・ケン\t[いぬ]", "two or three examples"},
      {"1\t犬\tいぬ・ケン\t[いぬ]・[いぬ]・[ケン]・[ケン]", "two or three examples"},
      {"1\t犬\tいぬ・ケン\t[いぬ]をかう,,ばん・[ケン]", "full-width comma"},
      {"1\t犬\tいぬ・ケン\tx[いぬ]をかう・ばん[ケン]", "odd number of half-width cells"},
      {"1\t犬\tいぬ・ケン\t[いぬ]をかう・ばん[ケン]\tfiller", "unknown note filler"},
      {"1\t犬\tいぬ・ken\t[いぬ]をかう・ばん[ケン]", "neither hiragana nor katakana"},
      {"1\t犬\tい(ぬ\t[い]ぬ・ばん[ケン]", "bad okurigana"},
      {"1\t犬\tいぬ・ケン\t[いぬ]をかう・ばん[ケン]・あいうえおかきくけこさしすせそたちつて",
       "cells wide"},
      {"1\t犬犬\tいぬ\t[いぬ]・[いぬ]", "one kanji"},
  };
  for (const auto& c : cases) {
    const auto errors = RowErrors(c.row);
    const bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return e.find(c.fault) != std::string::npos;
    });
    EXPECT_TRUE(found) << c.row << "\nexpected: " << c.fault << "\ngot " << errors.size()
                       << (errors.empty() ? "" : ": " + errors.front());
  }
}

// A made-up grade of `count` kanji (U+4E00 on), each read カ, for the level and membership rules.
struct MadeUpGrade {
  KanjiDictionary dictionary;
  std::vector<std::u32string> kanji;
};

MadeUpGrade MakeGrade(int count) {
  MadeUpGrade g;
  std::string text;
  for (int i = 0; i < count; ++i) {
    g.kanji.push_back(std::u32string(1, static_cast<char32_t>(0x4E00 + i)));
    text += EncodeUtf8(g.kanji.back()) + " 0000 G6 カ\n";
  }
  g.dictionary = KanjiDictionary::Parse(text);
  return g;
}

std::string Row(int level, const std::u32string& kanji, const std::string& note = "") {
  return std::to_string(level) + "\t" + EncodeUtf8(kanji) + "\tカ\t[カ]い・[ガ]う\t" + note + "\n";
}

std::vector<std::string> SetErrors(const std::string& rows, const MadeUpGrade& g,
                                   const std::string& comments = "") {
  return CheckQuestionSource(
      ParseQuestionSource(comments + "level\tkanji\treading\tsentence\tnote\n" + rows), 6,
      g.dictionary);
}

bool Mentions(const std::vector<std::string>& errors, const std::string& text) {
  return std::any_of(errors.begin(), errors.end(),
                     [&](const std::string& e) { return e.find(text) != std::string::npos; });
}

TEST(QuestionCheck, LevelsOfTenWithAShortLastLevelFilledByReview) {
  const MadeUpGrade g = MakeGrade(53);
  std::string rows;
  for (int i = 0; i < 53; ++i) rows += Row(i / 10 + 1, g.kanji[i]);
  EXPECT_TRUE(Mentions(SetErrors(rows, g), "level 6 has 3 rows"));
  for (int i = 0; i < 7; ++i) rows += Row(6, g.kanji[i], "review");
  EXPECT_EQ(SetErrors(rows, g), std::vector<std::string>{});
}

TEST(QuestionCheck, MembershipLevelOrderAndReviewRules) {
  const MadeUpGrade g = MakeGrade(52);
  std::string rows;
  for (int i = 0; i < 50; ++i) rows += Row(i / 10 + 1, g.kanji[i]);
  // Two kanji of the grade are not asked: missing unless recorded as dropped.
  EXPECT_TRUE(Mentions(SetErrors(rows, g), "is missing"));
  const std::string dropped =
      "# dropped: " + EncodeUtf8(g.kanji[50]) + EncodeUtf8(g.kanji[51]) + " place names\n";
  EXPECT_EQ(SetErrors(rows, g, dropped), std::vector<std::string>{});

  std::string twice = rows;
  twice.replace(twice.find(EncodeUtf8(g.kanji[1])), EncodeUtf8(g.kanji[1]).size(),
                EncodeUtf8(g.kanji[0]));
  EXPECT_TRUE(Mentions(SetErrors(twice, g, dropped), "kanji twice in one level"));

  std::string early_review = Row(1, g.kanji[12], "review");
  for (int i = 1; i < 50; ++i) early_review += Row(i / 10 + 1, g.kanji[i]);
  const auto errors = SetErrors(early_review, g, dropped);
  EXPECT_TRUE(Mentions(errors, "review rows belong to the last level only"));
  EXPECT_TRUE(Mentions(errors, "review of a kanji not asked before"));

  EXPECT_TRUE(Mentions(SetErrors(Row(2, g.kanji[0]), g), "out of order"));
  EXPECT_TRUE(Mentions(SetErrors(Row(1, g.kanji[0]), g), "not 5 to 20"));
}

// Every committed grade source passes all checks against the real kanji dictionary.
TEST(QuestionCheck, CommittedGradeSourcesPass) {
  KanjiDictionary dictionary;
  ASSERT_TRUE(KanjiDictionary::Load("/usr/share/edict/kanjidic", &dictionary))
      << "kanjidic is installed by scripts/install-deps.sh";
  int found = 0;
  for (int grade = 1; grade <= 6; ++grade) {
    const std::string path =
        std::string(ZBX_SOURCE_DIR) + "/data/questions/grade" + std::to_string(grade) + ".tsv";
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, &bytes)) continue;
    ++found;
    const auto source = ParseQuestionSource(std::string(bytes.begin(), bytes.end()));
    const auto errors = CheckQuestionSource(source, grade, dictionary);
    EXPECT_EQ(errors, std::vector<std::string>{}) << path;
    EXPECT_EQ(dictionary.KanjiOfGrade(grade).size(),
              std::count_if(source.rows.begin(), source.rows.end(),
                            [](const QuestionRow& r) { return !r.review; }) +
                  source.dropped.size())
        << path;
  }
  EXPECT_GE(found, 2);
}

}  // namespace
}  // namespace zbx
