// The grade files the build made: every K<n>Q.DAT reads through the game's item reader into
// whole levels with aligned masks and shows only readings that elementary school teaches, and
// every K<n>PIC.DAT has the size, depth and index 0 the game relies on.
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/files/text_input.h"
#include "shell/text/shift_jis.h"
#include "tools/common/bmp8_file.h"
#include "tools/questions/kana_text.h"
#include "tools/questions/question_file.h"
#include "tools/questions/school_readings.h"

namespace zbx {
namespace {

// Mask and sentence agree cell by cell: each mask character is an ideographic space or the
// same kana at the same cell of the sentence.
bool MaskFits(const std::u32string& sentence, const std::u32string& mask) {
  std::vector<char32_t> cells;
  for (char32_t c : sentence) {
    cells.push_back(c);
    if (ShiftJisWidth(c) == 2u) cells.push_back(0);
  }
  size_t at = 0;
  for (char32_t m : mask) {
    if (at + 1 >= cells.size() + 1) return false;
    if (m != U'\u3000' && (!IsKana(m) || cells[at] != m)) return false;
    at += 2;
  }
  return !mask.empty() && mask.back() != U'\u3000' && at <= cells.size();
}

TEST(BuiltGrades, QuestionFilesAndSheetsAreWhatTheGameReads) {
  SchoolReadings table;
  ASSERT_TRUE(SchoolReadings::Load(
      std::string(ZBX_SOURCE_DIR) + "/data/questions/school-readings.tsv", &table));
  int grades = 0;
  for (int n = 1; n <= 6; ++n) {
    const std::filesystem::path dir =
        std::filesystem::path(ZBX_GRADES_DIR) / ("K" + std::to_string(n) + "QXV");
    std::vector<uint8_t> dat, pic;
    if (!ReadFileBytes((dir / ("K" + std::to_string(n) + "Q.DAT")).string(), &dat)) continue;
    ++grades;
    SCOPED_TRACE("grade " + std::to_string(n));
    TextInput input(std::string(dat.begin(), dat.end()));
    std::vector<std::u32string> items;
    std::string item;
    while (input.ReadItem(&item)) {
      const auto utf8 = ShiftJisToUtf8(item);
      ASSERT_TRUE(utf8 && !utf8->empty() && (*utf8)[0] == kItemLead) << item;
      items.push_back(DecodeUtf8(utf8->substr(1)));
    }
    ASSERT_EQ(items.size() % 40, 0u);
    const int level_num = static_cast<int>(items.size() / 40) - 1;
    EXPECT_GE(level_num, 4);
    EXPECT_LE(level_num, 19);
    for (size_t e = 0; e + 3 < items.size(); e += 4) {
      EXPECT_EQ(items[e].size(), 1u);
      EXPECT_TRUE(IsKanji(items[e][0]));
      EXPECT_TRUE(MaskFits(items[e + 2], items[e + 3])) << EncodeUtf8(items[e + 2]);
      for (const auto& shown : SplitAt(items[e + 1], U'・')) {
        const StagedReading* staged = table.Find(items[e][0], shown);
        EXPECT_TRUE(staged && staged->Elementary())
            << EncodeUtf8(items[e]) << " " << EncodeUtf8(shown) << " is no elementary reading";
      }
    }

    ASSERT_TRUE(ReadFileBytes((dir / ("K" + std::to_string(n) + "PIC.DAT")).string(), &pic));
    Indexed8Image sheet;
    ASSERT_TRUE(DecodeBmp8(pic, &sheet));
    EXPECT_EQ(pic[28], 8);  // bits per pixel
    EXPECT_GE(sheet.width, 347);
    EXPECT_GE(sheet.height, 50 * (level_num + 2));
    EXPECT_EQ(sheet.At(0, 0), 0);
  }
  EXPECT_GE(grades, 2);
}

}  // namespace
}  // namespace zbx
