// The checks of a grade's source: each fault a curator can make is caught and named.
#include "tools/questions/question_check.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tools/common/bmp8_file.h"
#include "tools/questions/kana_text.h"

namespace zbx {
namespace {

// A small dictionary: grade 1 一 犬 上 日 子 耳 中, grade 2 毛, grade 6 異, and 豚 of no school
// grade.
KanjiDictionary SmallDictionary() {
  // The 豚 line has no G field, so the dictionary gives that kanji no grade. The tests use it to
  // stand for a kanji outside elementary school, next to 毛 and 異 for later grades.
  return KanjiDictionary::Parse(
      "一 306c U4e00 G1 S1 イチ イツ ひと- ひと.つ {one}\n"
      "犬 3824 U72ac G1 S4 F1326 ケン いぬ いぬ- {dog}\n"
      "上 3e65 U4e0a G1 S3 ジョウ ショウ うえ あ.げる のぼ.る T1 かみ {above}\n"
      "日 467c U65e5 G1 S4 ニチ ジツ ひ -び -か {day}\n"
      "子 3b52 U5b50 G1 S3 シ ス こ {child}\n"
      "耳 3c2a U8033 G1 S6 ジ みみ {ear}\n"
      "中 4366 U4e2d G1 S4 チュウ なか うち あた.る {middle}\n"
      "毛 4c53 U6bdb G2 S4 モウ け {fur}\n"
      "異 305b U7570 G6 S11 イ こと こと.なる {uncommon}\n"
      "豚 4656 U8c5a S11 トン ぶた {pig}\n");
}

// The school table for the same kanji, with the stages the real table gives them.
SchoolReadings SmallTable() {
  // A hyphen in a kun reading marks where the okurigana starts, so "あ-げる" pairs with あ(げる) in a
  // row. The M and H stages feed the middle and high school messages. 豚 has no line here on
  // purpose, because one case expects it to be missing from the table.
  return SchoolReadings::Parse(
      "kanji\treading\tkind\tstage\n"
      "犬\tケン\ton\t1\n犬\tいぬ\tkun\t1\n"
      "上\tジョウ\ton\t1\n上\tうえ\tkun\t1\n上\tうわ\tkun\t1\n上\tかみ\tkun\t1\n"
      "上\tあ-げる\tkun\t1\n上\tのぼ-る\tkun\t1\n上\tのぼ-せる\tkun\tM\n上\tショウ\ton\tH\n"
      "日\tニチ\ton\t1\n日\tジツ\ton\t1\n日\tひ\tkun\t1\n日\tか\tkun\t1\n"
      "子\tシ\ton\t1\n子\tス\ton\t1\n子\tこ\tkun\t1\n"
      "耳\tみみ\tkun\t1\n耳\tジ\ton\tM\n"
      "中\tチュウ\ton\t1\n中\tジュウ\ton\t1\n中\tなか\tkun\t1\n"
      "毛\tモウ\ton\t2\n毛\tけ\tkun\t2\n"
      "異\tイ\ton\t6\n異\tこと\tkun\t6\n");
}

std::vector<std::string> RowErrors(const std::string& row, int grade = 1) {
  const QuestionSource s =
      ParseQuestionSource("level\tkanji\treading\tsentence\tnote\n" + row + "\n");
  std::vector<std::string> out;
  for (const auto& e : CheckQuestionSource(s, grade, SmallDictionary(), SmallTable()))
    if (e.rfind("line 2", 0) == 0) out.push_back(e);
  return out;
}

// In the 日 row ニッ passes as a doubled ニチ and び as a voiced ひ, while ジツ has no example and is
// excused by its note. 豚 and 毛 carry their readings in half-width parentheses; these come in
// pairs, so the gap before ニッ stays even: 20 cells, or ten ideographic spaces in the mask.
TEST(QuestionCheck, AGoodRowHasNoFault) {
  EXPECT_EQ(RowErrors("1\t犬\tいぬ・ケン\t[いぬ]をかう・子[いぬ]・ばん[ケン]\t"),
            std::vector<std::string>{});
  // Voiced and doubled spellings, a later-grade kanji with its reading, a recorded exception.
  EXPECT_EQ(
      RowErrors(
          "1\t日\tひ・ニチ・ジツ\t[ニチ]よう[び]・豚(ぶた)と毛(け)の[ニッ]き\tuncovered:ジツ rare"),
      std::vector<std::string>{});
  // A kun reading with okurigana matches the table's "あ-げる"; 一日中 marks チュウ as voiced.
  EXPECT_EQ(RowErrors("1\t上\tうえ・あ(げる)・ジョウ\tつくえの[うえ]・てを[あ]げる・おく[ジョウ]"),
            std::vector<std::string>{});
  // The table also lists ジュウ by itself, but this row does not show it, so the marked ジュウ has to
  // pass as チュウ.
  EXPECT_EQ(RowErrors("1\t中\tなか・チュウ\tはこの[なか]・一日[ジュウ]"),
            std::vector<std::string>{});
  // The table gives 異 こと without okurigana; こと(なる) is that reading.
  EXPECT_EQ(RowErrors("1\t異\tこと(なる)・イ\t子と[こと]なる・[イ]日", 6),
            std::vector<std::string>{});
}

TEST(QuestionCheck, EachFaultOfARowIsNamed) {
  // A raw source row without its line end, and a piece of the message it must cause. The row may
  // cause other messages too.
  struct Case {
    const char* row;
    const char* fault;
  };
  // All rows are checked as grade 1, which is why 毛 of grade 2 counts as later. Marked kana are
  // held against the readings the row shows, not against the table: ジッ would fit ジツ, which the
  // table has, but the 日 row shows only ひ and ニチ. In the width case the sentence has 30 full-width
  // characters without its marks, 60 cells against a limit of 42. The x case puts one half-width
  // cell before the first mark, so the gap is odd.
  const std::vector<Case> cases = {
      {"1\t毛\tけ・モウ\t[け]いと・[モウ]ふ", "not a kanji of grade 1"},
      {"1\t犬\tいぬ・ケン\t[いぬ]をかう・[ネコ]", "marked kana ネコ spell no shown reading"},
      // Reading rules of the school table.
      {"1\t耳\tみみ・ジ\t[みみ]をすます・[ジ]びか",
       "reading ジ is taught in middle school (M), not in elementary school"},
      {"1\t上\tうえ・のぼ(せる)\t[うえ]・[のぼ]せる", "のぼ(せる) is taught in middle school"},
      {"1\t上\tうえ・ショウ\t[うえ]・[ショウ]", "ショウ is taught in high school (H)"},
      {"1\t犬\tいぬ・ク\t[いぬ]・[ク]", "reading ク is not a reading of the kanji in the school"},
      {"1\t子\tこ・シ\t[こ]ども・[ス]", "marked kana ス spell no shown reading (こ・シ)"},
      {"1\t日\tひ・ニチ\t[ひ]・[ジッ]し", "marked kana ジッ spell no shown reading"},
      {"1\t毛\tけ\t[け]いと・[け]がわ", "1 reading shown; show two to four of its 2"},
      {"1\t上\tうえ・うわ・かみ・あ(げる)・ジョウ\t[うえ]・[うわ]ぎ・[ジョウ]",
       "5 readings shown; show two to four"},
      {"1\t豚\tぶた・トン\t[ぶた]・[トン]", "not in the school table of readings"},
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
    // A row whose fault goes unnoticed can give an empty list, so front() is read only after the
    // test for empty.
    EXPECT_TRUE(found) << c.row << "\nexpected: " << c.fault << "\ngot " << errors.size()
                       << (errors.empty() ? "" : ": " + errors.front());
  }
}

// A made-up grade of `count` kanji (U+4E00 on), each read カ, for the level and membership rules.
struct MadeUpGrade {
  KanjiDictionary dictionary;
  SchoolReadings table;
  // In code point order: kanji[i] is U+4E00 + i, and the tests pick rows by this index.
  std::vector<std::u32string> kanji;
};

// Dictionary and table are built from the same list and both say grade 6, so the checks that use
// these kanji have to run for grade 6 to find them in their own grade.
MadeUpGrade MakeGrade(int count) {
  MadeUpGrade g;
  std::string text;
  for (int i = 0; i < count; ++i) {
    g.kanji.push_back(std::u32string(1, static_cast<char32_t>(0x4E00 + i)));
    text += EncodeUtf8(g.kanji.back()) + " 0000 G6 カ\n";
  }
  g.dictionary = KanjiDictionary::Parse(text);
  std::string table = "kanji\treading\tkind\tstage\n";
  for (const auto& k : g.kanji) table += EncodeUtf8(k) + "\tカ\ton\t6\n";
  g.table = SchoolReadings::Parse(table);
  return g;
}

// The fixed cells break no row rule for a kanji from MakeGrade: one reading is enough because the
// table has only カ, there are two examples, ガ is a voiced カ, and the sentence holds no kanji that
// could need a reading. Faults therefore come from the level, the kanji or the note under test.
std::string Row(int level, const std::u32string& kanji, const std::string& note = "") {
  return std::to_string(level) + "\t" + EncodeUtf8(kanji) + "\tカ\t[カ]い・[ガ]う\t" + note + "\n";
}

// Checks rows as a grade 6 source. The comments go in front of the header, so each comment line
// moves the line numbers of the rows down by one.
std::vector<std::string> SetErrors(const std::string& rows, const MadeUpGrade& g,
                                   const std::string& comments = "") {
  return CheckQuestionSource(
      ParseQuestionSource(comments + "level\tkanji\treading\tsentence\tnote\n" + rows), 6,
      g.dictionary, g.table);
}

// True when at least one message contains the text, whatever else was reported. To show that a
// source has no fault, the tests compare with an empty list instead.
bool Mentions(const std::vector<std::string>& errors, const std::string& text) {
  return std::any_of(errors.begin(), errors.end(),
                     [&](const std::string& e) { return e.find(text) != std::string::npos; });
}

TEST(QuestionCheck, LevelsOfTenWithAShortLastLevelFilledByReview) {
  const MadeUpGrade g = MakeGrade(53);
  std::string rows;
  // i / 10 + 1 puts kanji 0 to 9 in level 1 and so on, which leaves kanji 50, 51 and 52 alone in
  // level 6.
  for (int i = 0; i < 53; ++i) rows += Row(i / 10 + 1, g.kanji[i]);
  EXPECT_TRUE(Mentions(SetErrors(rows, g), "level 6 has 3 rows"));
  // Seven review rows bring level 6 from three rows to ten. They repeat kanji 0 to 6, which level
  // 1 has already asked, as a review row requires.
  for (int i = 0; i < 7; ++i) rows += Row(6, g.kanji[i], "review");
  EXPECT_EQ(SetErrors(rows, g), std::vector<std::string>{});
}

TEST(QuestionCheck, MembershipLevelOrderAndReviewRules) {
  // With 52 kanji, 50 fill exactly five levels, the fewest a grade may have, and two are left over
  // for the membership rule.
  const MadeUpGrade g = MakeGrade(52);
  std::string rows;
  for (int i = 0; i < 50; ++i) rows += Row(i / 10 + 1, g.kanji[i]);
  // Two kanji of the grade are not asked: missing unless recorded as dropped.
  EXPECT_TRUE(Mentions(SetErrors(rows, g), "is missing"));
  const std::string dropped =
      "# dropped: " + EncodeUtf8(g.kanji[50]) + EncodeUtf8(g.kanji[51]) + " place names\n";
  EXPECT_EQ(SetErrors(rows, g, dropped), std::vector<std::string>{});

  std::string twice = rows;
  // The first match is the kanji cell of the second row, so level 1 now asks kanji 0 twice. Kanji
  // 1 is no longer asked at all, which is a fault of its own, so the test looks for one message
  // and not for the whole list.
  twice.replace(twice.find(EncodeUtf8(g.kanji[1])), EncodeUtf8(g.kanji[1]).size(),
                EncodeUtf8(g.kanji[0]));
  EXPECT_TRUE(Mentions(SetErrors(twice, g, dropped), "kanji twice in one level"));

  // The review row takes the place of kanji 0, so level 1 keeps its ten rows. It breaks two rules
  // at once: level 1 is not the last level, and kanji 12 is first asked in level 2.
  std::string early_review = Row(1, g.kanji[12], "review");
  for (int i = 1; i < 50; ++i) early_review += Row(i / 10 + 1, g.kanji[i]);
  const auto errors = SetErrors(early_review, g, dropped);
  EXPECT_TRUE(Mentions(errors, "review rows belong to the last level only"));
  EXPECT_TRUE(Mentions(errors, "review of a kanji not asked before"));

  // A source has to start with level 1, so a lone row of level 2 is already out of order. The lone
  // row of level 1 below is in order but makes a set of one level, under the minimum of five.
  EXPECT_TRUE(Mentions(SetErrors(Row(2, g.kanji[0]), g), "out of order"));
  EXPECT_TRUE(Mentions(SetErrors(Row(1, g.kanji[0]), g), "not 5 to 20"));
}

// A teacher's list keeps every rule of a row, but may be one level long, ask kanji of earlier
// grades and ask a kanji again in a later level; the grade need not be complete.
TEST(QuestionCheck, TeacherListsKeepTheRowRulesButNeedNoWholeGrade) {
  const MadeUpGrade g = MakeGrade(20);
  const std::string header = "level\tkanji\treading\tsentence\tnote\n";
  // Only the table is passed on; its stage 6 is what makes these kanji grade 6 here.
  auto check = [&](const std::string& rows, int grade) {
    return CheckTeacherList(ParseQuestionSource(header + rows), grade, g.table);
  };
  std::string one_level, nine;
  for (int i = 0; i < 10; ++i) one_level += Row(1, g.kanji[i]);
  for (int i = 0; i < 9; ++i) nine += Row(1, g.kanji[i]);
  std::string again = one_level;
  // Level 2 asks kanji 5 to 9 a second time and 10 to 14 for the first time, with no review note.
  // A teacher's list allows this as long as no level holds a kanji twice.
  for (int i = 5; i < 15; ++i) again += Row(2, g.kanji[i]);
  std::string too_many;
  // 210 rows make 21 levels of the same ten kanji. Coming back in later levels is allowed, so the
  // number of levels is the rule that breaks.
  for (int i = 0; i < 210; ++i) too_many += Row(i / 10 + 1, g.kanji[i % 10]);
  std::string twice = one_level;
  twice.replace(twice.find(EncodeUtf8(g.kanji[1])), EncodeUtf8(g.kanji[1]).size(),
                EncodeUtf8(g.kanji[0]));

  EXPECT_EQ(check(one_level, 6), std::vector<std::string>{});
  EXPECT_EQ(check(again, 6), std::vector<std::string>{});
  struct Case {
    std::string rows;
    int grade;
    std::string fault;
  } cases[] = {
      {one_level, 5,
       "line 2 (" + EncodeUtf8(g.kanji[0]) + "): not a kanji of grade 5 or an earlier grade"},
      {nine, 6, "level 1 has 9 rows, not 10 (it starts on line 2)"},
      {twice, 6, "line 3 (" + EncodeUtf8(g.kanji[0]) + "): kanji twice in one level"},
      {too_many, 6, "the set has 21 levels, not 1 to 20"},
      {"", 6, "the list holds no kanji"},
      {Row(1, g.kanji[0]) + "x\n", 6, "line 3: 4 or 5 cells expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_TRUE(Mentions(check(c.rows, c.grade), c.fault));
  }
  // The reading rules and the rules of a row hold as in a grade's set; kanji of an earlier
  // grade are welcome.
  const auto small = [](const std::string& row) {
    // Checked for grade 2, so the grade 1 kanji are earlier ones and 異 of grade 6 is too late.
    return CheckTeacherList(
        ParseQuestionSource("level\tkanji\treading\tsentence\tnote\n" + row + "\n"), 2,
        SmallTable());
  };
  // One row is not a full level, so the list does have a fault. The test asks only that no message
  // names the row by its kanji.
  EXPECT_FALSE(Mentions(small("1\t犬\tいぬ・ケン\t[いぬ]をかう・子[いぬ]・ばん[ケン]\t"), "(犬)"));
  EXPECT_TRUE(Mentions(small("1\t耳\tみみ・ジ\t[みみ]・中[ジ]\t"), "taught in middle school"));
  EXPECT_TRUE(Mentions(small("1\t犬\tいぬ\tいぬをかう・子[いぬ]\t"), "two to four"));
  EXPECT_TRUE(Mentions(small("1\t異\tこと・イ\t[こと]なる・[イ]じん\t"), "or an earlier grade"));
}

// Every committed grade source passes all checks against the real kanji dictionary and the
// project's school table of readings.
TEST(QuestionCheck, CommittedGradeSourcesPass) {
  KanjiDictionary dictionary;
  ASSERT_TRUE(KanjiDictionary::Load("/usr/share/edict/kanjidic", &dictionary))
      << "kanjidic is installed by scripts/install-deps.sh";
  SchoolReadings table;
  ASSERT_TRUE(SchoolReadings::Load(
      std::string(ZBX_SOURCE_DIR) + "/data/questions/school-readings.tsv", &table));
  int found = 0;
  for (int grade = 1; grade <= 6; ++grade) {
    const std::string path =
        std::string(ZBX_SOURCE_DIR) + "/data/questions/grade" + std::to_string(grade) + ".tsv";
    std::vector<uint8_t> bytes;
    // A grade whose source cannot be read is skipped, and the count at the end keeps the test from
    // passing when hardly a file was found.
    if (!ReadFileBytes(path, &bytes)) continue;
    ++found;
    const auto source = ParseQuestionSource(std::string(bytes.begin(), bytes.end()));
    const auto errors = CheckQuestionSource(source, grade, dictionary, table);
    EXPECT_EQ(errors, std::vector<std::string>{}) << path;
    // The new rows and the dropped kanji together have to add up to the grade. Review rows are
    // left out because their kanji were counted when first asked.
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
