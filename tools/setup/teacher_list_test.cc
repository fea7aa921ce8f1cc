// A teacher's own list installed as a grade's question set: checked like the standard sets,
// refused whole with every fault named, or built into files the game plays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "shell/settings/memory_settings_store.h"
#include "shell/text/shift_jis.h"
#include "tools/common/bmp8_file.h"
#include "tools/questions/question_file.h"
#include "tools/setup/grade_setup.h"
#include "tools/setup/teacher_list.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const fs::path kTestData = fs::path(ZBX_SOURCE_DIR) / "tools/setup/testdata";
const fs::path kGrades = ZBX_GRADES_DIR;

// Binary mode keeps the \r\n of record files as it is on any platform. A file that can't be opened
// gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Up to ten kanji from index `from`, which is one level of the ten-kanji list used below.
std::vector<std::string> Kanji(const std::vector<QuestionEntry>& entries, size_t from) {
  std::vector<std::string> out;
  for (size_t i = from; i < from + 10 && i < entries.size(); ++i) out.push_back(entries[i].kanji);
  return out;
}

TEST(TeacherList, ShortListsComeRoundAgainWithTheirKanjiMovedAlong) {
  // One level comes round with shifts 0 to 4, two levels stop in the middle of the third round,
  // and six levels, being more than five, are taken once with no shift.
  struct Case {
    int levels;
    std::vector<std::pair<int, int>> plan;  // list level, shift
  } cases[] = {
      {1, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
      {2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
      {6, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> plan;
    for (const LevelPlan& p : PlanLevels(c.levels)) plan.emplace_back(p.list_level, p.shift);
    EXPECT_EQ(plan, c.plan) << c.levels;
  }
}

TEST(TeacherList, TextSavedWithAByteOrderMarkOrInShiftJisReadsAsUtf8) {
  const std::string text = "level\tkanji\n1\t兄\n";
  // The three expectations take the three successful ways through ListTextAsUtf8. The kanji
  // matters: ASCII alone would pass as UTF-8 and never reach the Shift-JIS conversion.
  EXPECT_EQ(ListTextAsUtf8(text), text);
  EXPECT_EQ(ListTextAsUtf8("\xEF\xBB\xBF" + text), text);
  EXPECT_EQ(ListTextAsUtf8(*Utf8ToShiftJis(text)), text);
}

// Each test gets its own directory, named after the test, and a new settings store, so nothing
// carries over from one test to another.
class TeacherListInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = fs::temp_directory_path() /
           ("zbx_list_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what a run that broke off before TearDown may have left.
    fs::remove_all(app_);
    fs::create_directories(app_);
  }
  void TearDown() override { fs::remove_all(app_); }
  std::string Get(std::string_view section, std::string_view key) {
    // The fallback tells a key never written from one stored as an empty string, such as a cleared
    // Champ0.
    return store_.Read("ZBRX32", section, key, "<absent>");
  }

  fs::path app_;
  MemorySettingsStore store_;
};

TEST_F(TeacherListInstall, AListOfTenKanjiBecomesFiveLevelsTheGameCanPlay) {
  const GradeSetupResult r = InstallTeacherList(2, kTestData / "week12.tsv", kGrades, app_, store_);
  EXPECT_EQ(r.list_levels, 1);
  EXPECT_EQ(r.level_num, 4);
  EXPECT_EQ(Get("K2QXV", "LevelNum"), "4");
  EXPECT_EQ(Get("SYSTEM", "K2SET"), "1");
  // LastUse was absent before, so it named no installed grade and is set to this one.
  EXPECT_EQ(Get("SYSTEM", "LastUse"), "2");

  std::vector<QuestionEntry> entries;
  std::string error;
  ASSERT_TRUE(DecodeQuestionFile(ReadFile(app_ / "K2QXV/K2Q.DAT"), &entries, &error)) << error;
  // Five levels of ten kanji. The ASSERT stops the test here, as entries[0] below needs an entry
  // to read.
  ASSERT_EQ(entries.size(), 50u);
  const std::vector<std::string> list = {"父", "母", "兄", "弟", "姉",
                                         "妹", "家", "親", "友", "自"};
  EXPECT_EQ(Kanji(entries, 0), list);
  // The second level is the list's only level with shift 1: 母 comes first and 父 moves to the end.
  std::vector<std::string> moved(list.begin() + 1, list.end());
  moved.push_back(list.front());
  EXPECT_EQ(Kanji(entries, 10), moved);
  EXPECT_EQ(entries[0].reading, "ちち・フ");
  EXPECT_EQ(entries[0].sentence, "ちちの日・そフ");
  EXPECT_EQ(entries[0].mask, "ちち　　　　フ");

  // The sheet: the standard one's palette and effect tiles, then five levels of pictures.
  Indexed8Image sheet, standard;
  const std::string pic = ReadFile(app_ / "K2QXV/K2PIC.DAT");
  const std::string standard_pic = ReadFile(kGrades / "K2QXV/K2PIC.DAT");
  ASSERT_TRUE(DecodeBmp8({pic.begin(), pic.end()}, &sheet));
  ASSERT_TRUE(DecodeBmp8({standard_pic.begin(), standard_pic.end()}, &standard));
  // 50 rows of effect tiles and five levels of 50 rows each: 50 + 5 * 50 = 300.
  EXPECT_EQ(sheet.height, 300);
  EXPECT_EQ(sheet.palette, standard.palette);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 245; ++x) ASSERT_EQ(sheet.At(x, y), standard.At(x, y)) << x << "," << y;
  // 父 is the first picture of grade 2's first level too, drawn the same way.
  for (int y = 50; y < 100; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(sheet.At(x, y), standard.At(x, y)) << x << "," << y;
}

TEST_F(TeacherListInstall, AListSavedInShiftJisInstallsTheSame) {
  const fs::path sjis = app_ / "week12-sjis.tsv";
  // The temporary stream is destroyed at the end of the statement, which writes the file out
  // before the install reads it.
  std::ofstream(sjis, std::ios::binary) << *Utf8ToShiftJis(ReadFile(kTestData / "week12.tsv"));
  InstallTeacherList(2, sjis, kGrades, app_, store_);
  // Held in memory because the second install writes over the same K2Q.DAT.
  const std::string from_sjis = ReadFile(app_ / "K2QXV/K2Q.DAT");
  InstallTeacherList(2, kTestData / "week12.tsv", kGrades, app_, store_);
  EXPECT_EQ(ReadFile(app_ / "K2QXV/K2Q.DAT"), from_sjis);
}

TEST_F(TeacherListInstall, AListWithMistakesIsRefusedWholeNamingFileAndLine) {
  InstallGrade(2, kGrades, app_, store_);
  const std::string dat = ReadFile(app_ / "K2QXV/K2Q.DAT");
  const std::string pic = ReadFile(app_ / "K2QXV/K2PIC.DAT");
  // Grade 5 isn't installed, so an install that went through would change LastUse to 2; finding
  // "5" afterwards shows that InstallSet never got that far.
  store_.Write("ZBRX32", "SYSTEM", "LastUse", "5");
  try {
    InstallTeacherList(2, kTestData / "week13-errors.tsv", kGrades, app_, store_);
    FAIL() << "installed";
  } catch (const ListRefused& e) {
    std::string message;
    for (const std::string& fault : e.faults()) message += fault + "\n";
    EXPECT_EQ(e.faults().size(), 3u) << message;
    EXPECT_THAT(message, HasSubstr("week13-errors.tsv: line 4 (兄): reading ケイ is taught in "
                                   "middle school (M), not in elementary school"));
    EXPECT_THAT(message, HasSubstr("week13-errors.tsv: line 6 (取): not a kanji of grade 2 or "
                                   "an earlier grade"));
    EXPECT_THAT(message, HasSubstr("week13-errors.tsv: line 8 (妹): marked kana いもと spell no "
                                   "shown reading"));
  }
  // Nothing changed.
  EXPECT_EQ(ReadFile(app_ / "K2QXV/K2Q.DAT"), dat);
  EXPECT_EQ(ReadFile(app_ / "K2QXV/K2PIC.DAT"), pic);
  EXPECT_EQ(Get("SYSTEM", "LastUse"), "5");
  EXPECT_EQ(Get("K2QXV", "LevelNum"), "15");

  // A list that can't be read ends in ReadSourceFile with a SetupError, before there is any text
  // to check for faults.
  EXPECT_THROW(InstallTeacherList(2, app_ / "missing.tsv", kGrades, app_, store_), SetupError);
}

// The standard set's scores go aside while a list is installed and come back whole with it.
TEST_F(TeacherListInstall, TheStandardScoresComeBackWithTheStandardSet) {
  InstallGrade(2, kGrades, app_, store_);
  const std::map<std::string, std::string> standard = {
      {"RecPlayerNum", "2"}, {"Player0", "たろう"}, {"Player1", "はなこ"},
      {"Level0", "7"},       {"Level1", "2"},       {"HiScore0", "950"},
      {"Champ0", "はなこ"},  {"HiScore6", "700"},   {"Champ6", "たろう"}};
  for (const auto& [key, value] : standard) store_.Write("ZBRX32", "K2QXV", key, value);
  std::string taro, hanako;
  // 16 lines for levels 0 to 15 of the standard set. たろう has 500 to 506 on levels 0 to 6 and zeros
  // after that, in keeping with Level0 = 7; はなこ has 950 on levels 0 and 1.
  for (int l = 0; l < 16; ++l) {
    taro += " " + std::to_string(l < 7 ? 500 + l : 0) + " \r\n";
    hanako += std::string(l < 2 ? " 950 " : " 0 ") + "\r\n";
  }
  std::ofstream(app_ / "K2QXV/たろう.DK2", std::ios::binary) << taro;
  std::ofstream(app_ / "K2QXV/はなこ.DK2", std::ios::binary) << hanako;

  // The list: everyone starts at its level 1, with no scores.
  InstallTeacherList(2, kTestData / "week12.tsv", kGrades, app_, store_);
  EXPECT_EQ(Get("K2QXV", "Level0"), "0");
  EXPECT_EQ(Get("K2QXV", "HiScore0"), "0");
  EXPECT_EQ(Get("K2QXV", "Champ0"), "");
  EXPECT_EQ(Get("K2QXV", "HiScore6"), "700");  // beyond the list's levels: not read, not touched
  // level_num is 4 here, so the file has 4 + 1 lines and not the standard set's 16.
  EXPECT_EQ(ReadFile(app_ / "K2QXV/たろう.DK2"), " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
  // Play on the list, a new player, and a second list over the first.
  store_.Write("ZBRX32", "K2QXV", "Level0", "3");
  store_.Write("ZBRX32", "K2QXV", "HiScore0", "990");
  store_.Write("ZBRX32", "K2QXV", "Champ0", "たろう");
  store_.Write("ZBRX32", "K2QXV", "RecPlayerNum", "3");
  store_.Write("ZBRX32", "K2QXV", "Player2", "ゆき");
  store_.Write("ZBRX32", "K2QXV", "Level2", "1");
  std::ofstream(app_ / "K2QXV/たろう.DK2", std::ios::binary) << " 990 \r\n 0 \r\n";
  // Kept is already "1", so this call resets the players again but doesn't copy: the 990 and
  // Level0 = 3 from the first list must not replace the standard scores put aside.
  InstallTeacherList(2, kTestData / "week12.tsv", kGrades, app_, store_);
  EXPECT_EQ(Get("K2QXV", "Level0"), "0");

  InstallGrade(2, kGrades, app_, store_);
  for (const auto& [key, value] : standard) {
    // The count stays at 3, because ゆき remains registered when the standard set comes back.
    if (key != "RecPlayerNum") {
      EXPECT_EQ(Get("K2QXV", key), value) << key;
    }
  }
  EXPECT_EQ(Get("K2QXV", "LevelNum"), "15");
  EXPECT_EQ(ReadFile(app_ / "K2QXV/たろう.DK2"), taro);
  EXPECT_EQ(ReadFile(app_ / "K2QXV/はなこ.DK2"), hanako);
  // Registered during the list: starts the standard set at level 1.
  EXPECT_EQ(Get("K2QXV", "Player2"), "ゆき");
  // No kept slot holds this name, so the level is "0" and the record is built from level_num 15 as
  // 16 zero lines.
  EXPECT_EQ(Get("K2QXV", "Level2"), "0");
  std::string zeros;
  for (int l = 0; l < 16; ++l) zeros += " 0 \r\n";
  EXPECT_EQ(ReadFile(app_ / "K2QXV/ゆき.DK2"), zeros);
  // Setting up the standard set again changes nothing more.
  InstallGrade(2, kGrades, app_, store_);
  // The first restore set Kept to "0", so a further one returns at once and leaves the players'
  // scores as they are.
  EXPECT_EQ(Get("K2QXV", "Level0"), "7");
  EXPECT_EQ(ReadFile(app_ / "K2QXV/たろう.DK2"), taro);
}

}  // namespace
}  // namespace zbx
