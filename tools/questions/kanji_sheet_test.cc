// The kanji sheet: its size, depth and transparent index, and where each picture lies.
#include "tools/questions/kanji_sheet.h"

#include <gtest/gtest.h>

#include "shell/backends/fonts/font_file.h"
#include "tools/questions/standin_assets.h"

namespace zbx {
namespace {

class KanjiSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    const std::string path = FindFontFile("IPAGothic");
    ASSERT_NE(path, "") << "fonts-ipafont-gothic is installed by scripts/install-deps.sh";
    font_ = GlyphRenderer::Open(path, &error);
    ASSERT_TRUE(font_) << error;
  }
  std::vector<std::vector<char32_t>> Levels(int count) {
    const std::u32string ten = U"一二三四五六七八九十";
    return std::vector<std::vector<char32_t>>(count, std::vector<char32_t>(ten.begin(), ten.end()));
  }
  bool Build(int grade, int levels, Indexed8Image* sheet, std::string* error) {
    return BuildKanjiSheet(grade, Levels(levels), palette_.palette, effects_, *font_, sheet, error);
  }
  // Pixels of the area that are not transparent.
  static int Inked(const Indexed8Image& s, int x, int y, int w, int h) {
    int n = 0;
    for (int yy = y; yy < y + h; ++yy)
      for (int xx = x; xx < x + w; ++xx) n += s.At(xx, yy) != 0;
    return n;
  }

  std::unique_ptr<GlyphRenderer> font_;
  Indexed8Image palette_ = MakeStandInPalettePicture();
  Indexed8Image effects_ = MakeStandInEffects();
};

TEST_F(KanjiSheetTest, SizeFollowsTheLevelsAndIndexZeroIsTopLeft) {
  for (int levels : {5, 8, 16, 20}) {
    Indexed8Image sheet;
    std::string error;
    ASSERT_TRUE(Build(2, levels, &sheet, &error)) << error;
    EXPECT_EQ(sheet.width, kMinSheetWidth);
    EXPECT_EQ(sheet.height, 50 * (levels + 1));  // 50 * (LevelNum + 2)
    EXPECT_EQ(sheet.At(0, 0), 0);
    EXPECT_EQ(sheet.palette, palette_.palette);
    // The encoded file is an 8-bit BMP that reads back the same.
    Indexed8Image back;
    ASSERT_TRUE(DecodeBmp8(EncodeBmp8(sheet), &back));
    EXPECT_EQ(back.pixels, sheet.pixels);
  }
}

TEST_F(KanjiSheetTest, PicturesSitInTheirCellsWithGapsBetween) {
  Indexed8Image sheet;
  std::string error;
  ASSERT_TRUE(Build(3, 6, &sheet, &error)) << error;
  for (int l = 0; l < 6; ++l) {
    for (int i = 0; i < 10; ++i) {
      // A picture fills most of its 32 x 50 cell; the 3-pixel gap to the next stays clear.
      EXPECT_GT(Inked(sheet, 35 * i, 50 + 50 * l, 32, 50), 32 * 50 / 2) << l << "," << i;
      if (i < 9) EXPECT_EQ(Inked(sheet, 35 * i + 32, 50 + 50 * l, 3, 50), 0) << l << "," << i;
    }
  }
  // The effect band is copied; nothing of it spills into the first level.
  EXPECT_EQ(Inked(sheet, 0, 0, 245, 50), Inked(effects_, 0, 0, 245, 50));
}

TEST_F(KanjiSheetTest, GradeOneLevelIndexEightHasTallPicturesAndNoLevelAfterIt) {
  Indexed8Image sheet;
  std::string error;
  ASSERT_TRUE(Build(1, 9, &sheet, &error)) << error;
  EXPECT_EQ(sheet.height, 50 + 50 * 8 + kTallPictureHeight);
  EXPECT_GT(Inked(sheet, 0, 50 + 50 * 8 + 50, 32, 24), 0);  // the tall picture's lower part
  EXPECT_EQ(PictureHeight(1, 8), 74);
  EXPECT_EQ(PictureHeight(2, 8), 50);
  EXPECT_FALSE(Build(1, 10, &sheet, &error));
  EXPECT_TRUE(Build(2, 10, &sheet, &error)) << error;
}

TEST_F(KanjiSheetTest, InksComeFromThePaletteAndAvoidTheTransparentIndex) {
  std::array<uint32_t, 256> palette;
  palette.fill(0x4080C0);
  palette[0] = 0x000000;  // black but transparent
  palette[7] = 0x101010;
  palette[9] = 0xFFFFFF;
  palette[12] = 0xFF8000;
  const PictureInks inks = PickInks(palette);
  for (uint8_t ink : {inks.outline, inks.frame, inks.face, inks.ink, inks.ink_soft, inks.hull,
                      inks.hull_light, inks.barrel})
    EXPECT_NE(ink, 0);
  EXPECT_EQ(inks.ink, 7);
  EXPECT_EQ(inks.face, 9);
  EXPECT_EQ(inks.frame, 12);
}

}  // namespace
}  // namespace zbx
