#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "base/little_endian.h"
#include "tools/assets/asset_set.h"
#include "tools/assets/bmp24_file.h"
#include "tools/assets/form_art.h"
#include "tools/assets/sound_table.h"
#include "tools/assets/wav_file.h"
#include "tools/common/bmp8_file.h"
#include "tools/common/plate_palette.h"

namespace zbx::assets {
namespace {

// The files the build wrote; reading them keeps each test quick (generation is checked once).
const AssetFile& Get(const std::string& name) {
  static std::map<std::string, AssetFile> files;
  auto it = files.find(name);
  if (it == files.end()) {
    AssetFile f{name, AssetKind::kText, {}};
    if (!ReadFileBytes(std::string(ZBX_ASSETS_DIR) + "/" + name, &f.bytes))
      throw std::runtime_error("missing " + name);
    it = files.emplace(name, std::move(f)).first;
  }
  return it->second;
}

struct PictureCase {
  const char* name;
  int width, height;
  size_t file_bytes;  // 0: whatever the plain layout gives
};

// The five archived bitmaps' sizes are what the play screen's stored archive holds.
const PictureCase kPalettePictures[] = {
    {"SPACEX.BMP", 256, 640, 164918}, {"MyShip2.BMP", 60, 200, 13078},
    {"Beam2.BMP", 56, 350, 20678},    {"FirePic.BMP", 50, 40, 3158},
    {"Medal2.BMP", 201, 220, 45958},  {"KanjiEffects.BMP", 280, 50, 0},
};

TEST(PalettePictures, HaveSizeDepthAndTheSharedColourTable) {
  Indexed8Image space;
  ASSERT_TRUE(DecodeBmp8(Get("SPACEX.BMP").bytes, &space));
  for (const PictureCase& c : kPalettePictures) {
    SCOPED_TRACE(c.name);
    const auto& bytes = Get(c.name).bytes;
    if (c.file_bytes) {
      EXPECT_EQ(bytes.size(), c.file_bytes);
    }
    EXPECT_EQ(Get16(bytes, 28), 8);
    EXPECT_EQ(Get32(bytes, 10), 54u + 1024u);  // pixels follow a 256-entry table
    EXPECT_EQ(Get32(bytes, 2), bytes.size());
    Indexed8Image img;
    ASSERT_TRUE(DecodeBmp8(bytes, &img));
    EXPECT_EQ(img.width, c.width);
    EXPECT_EQ(img.height, c.height);
    EXPECT_EQ(img.palette, space.palette);
    EXPECT_EQ(img.At(0, 0), kTransparentIndex);
  }
}

TEST(PalettePictures, KeepTheFixedEntriesTheKanjiSheetUses) {
  Indexed8Image space;
  ASSERT_TRUE(DecodeBmp8(Get("SPACEX.BMP").bytes, &space));
  EXPECT_EQ(space.palette[kTransparentIndex], kTransparentColor);
  EXPECT_EQ(space.palette[GreyIndex(0)], 0xFFFFFFu);
  EXPECT_EQ(space.palette[GreyIndex(kGreyCount - 1)], 0x000000u);
  for (int h = 0; h < kPlateHueCount; ++h)
    for (int s = 0; s < kPlateShadeCount; ++s)
      EXPECT_EQ(space.palette[PlateIndex(static_cast<PlateHue>(h), static_cast<PlateShade>(s))],
                kPlateColors[h][s]);
}

TEST(PalettePictures, SpritesLeaveTransparentSpaceAndDrawTheirShapes) {
  for (const char* name : {"MyShip2.BMP", "FirePic.BMP", "Medal2.BMP", "KanjiEffects.BMP"}) {
    SCOPED_TRACE(name);
    Indexed8Image img;
    ASSERT_TRUE(DecodeBmp8(Get(name).bytes, &img));
    size_t clear = 0;
    for (uint8_t p : img.pixels) clear += p == kTransparentIndex;
    EXPECT_GT(clear, img.pixels.size() / 10);
    EXPECT_LT(clear, img.pixels.size() * 9 / 10);
  }
}

// Each frame, tile and column is cut out by its own rectangle, so each must hold a drawing.
TEST(PalettePictures, EveryCutOutPartHasADrawing) {
  struct Part {
    const char* file;
    int x, y, w, h;
  };
  const Part parts[] = {
      {"MyShip2.BMP", 0, 0, 60, 50},        {"MyShip2.BMP", 0, 50, 60, 50},
      {"MyShip2.BMP", 0, 100, 60, 50},      {"MyShip2.BMP", 0, 150, 60, 50},
      {"KanjiEffects.BMP", 0, 0, 32, 50},   {"KanjiEffects.BMP", 35, 0, 32, 50},
      {"KanjiEffects.BMP", 35, 0, 35, 24},  {"KanjiEffects.BMP", 70, 0, 35, 24},
      {"KanjiEffects.BMP", 105, 0, 32, 25}, {"KanjiEffects.BMP", 140, 0, 32, 25},
      {"KanjiEffects.BMP", 175, 0, 32, 25}, {"KanjiEffects.BMP", 210, 0, 32, 25},
      {"KanjiEffects.BMP", 245, 0, 32, 50},
  };
  for (const Part& p : parts) {
    Indexed8Image img;
    ASSERT_TRUE(DecodeBmp8(Get(p.file).bytes, &img));
    int drawn = 0;
    for (int y = p.y; y < p.y + p.h; ++y)
      for (int x = p.x; x < p.x + p.w; ++x) drawn += img.At(x, y) != kTransparentIndex;
    EXPECT_GT(drawn, p.w * p.h / 20) << p.file << " at " << p.x << "," << p.y;
  }
  // Beams are shown from their top row down, any height: every row of every column is lit.
  Indexed8Image beams;
  ASSERT_TRUE(DecodeBmp8(Get("Beam2.BMP").bytes, &beams));
  for (int col = 0; col < 8; ++col)
    for (int y = 2; y < 350; ++y) {
      bool lit = false;
      for (int x = 7 * col; x < 7 * col + 7; ++x) lit |= beams.At(x, y) != kTransparentIndex;
      ASSERT_TRUE(lit) << "column " << col << " row " << y;
    }
}

// The five backgrounds repeat in both directions: the typical step across a wrap edge (the
// median, so single stars do not count) must be no larger than the steps inside the picture.
TEST(PalettePictures, BackgroundsJoinWithoutSeams) {
  Indexed8Image img;
  ASSERT_TRUE(DecodeBmp8(Get("SPACEX.BMP").bytes, &img));
  auto diff = [&](int x0, int y0, int x1, int y1) {
    const uint32_t a = img.palette[img.At(x0, y0)], b = img.palette[img.At(x1, y1)];
    int d = 0;
    for (int s = 0; s < 24; s += 8) d += std::abs(int((a >> s) & 255) - int((b >> s) & 255));
    return d;
  };
  auto median = [](std::vector<int> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  for (int block = 0; block < 5; ++block) {
    SCOPED_TRACE(block);
    const int top = block * 128;
    int inner_x = 0, inner_y = 0, edge_x = 0, edge_y = 0;
    for (int x = 0; x < 256; ++x) {
      std::vector<int> steps;
      for (int y = top; y < top + 128; ++y) steps.push_back(diff(x, y, (x + 1) % 256, y));
      (x == 255 ? edge_x : inner_x) = std::max(x == 255 ? 0 : inner_x, median(steps));
    }
    for (int y = 0; y < 128; ++y) {
      std::vector<int> steps;
      for (int x = 0; x < 256; ++x) steps.push_back(diff(x, top + y, x, top + (y + 1) % 128));
      (y == 127 ? edge_y : inner_y) = std::max(y == 127 ? 0 : inner_y, median(steps));
    }
    EXPECT_LE(edge_x, inner_x);
    EXPECT_LE(edge_y, inner_y);
  }
}

struct FormCase {
  const char* name;
  int width, height;
};

const FormCase kFormPictures[] = {
    {"bitmap16.bmp", 192, 26},       {"bitmap17.bmp", 10, 380},   {"OpeningTile.bmp", 100, 100},
    {"NameInputTile.bmp", 100, 100}, {"SelectTile.bmp", 60, 60},  {"GradeEmblems.bmp", 192, 384},
    {"SaucerMask.bmp", 60, 50},      {"SaucerImage.bmp", 60, 50}, {"LockedPointer.bmp", 32, 32},
    {"HelpButton.bmp", 100, 45},     {"AboutIcon.bmp", 32, 32},   {"NamePlate.bmp", 126, 40},
    {"PlayPanel.bmp", 10, 380},
};

TEST(FormPictures, AreTwentyFourBitOfTheirSize) {
  for (const FormCase& c : kFormPictures) {
    SCOPED_TRACE(c.name);
    const auto& bytes = Get(c.name).bytes;
    EXPECT_EQ(Get16(bytes, 28), 24);
    EXPECT_EQ(bytes.size(), 54u + ((3u * c.width + 3) & ~3u) * c.height);
    RgbImage img;
    ASSERT_TRUE(DecodeBmp24(bytes, &img));
    EXPECT_EQ(img.width, c.width);
    EXPECT_EQ(img.height, c.height);
  }
}

RgbImage Form(const char* name) {
  RgbImage img;
  if (!DecodeBmp24(Get(name).bytes, &img)) throw std::runtime_error(name);
  return img;
}

// The lit lamp is copied from the pressed face onto a normal face: the edge of the copied box
// must match the normal face, or a frame shows around the lamp.
TEST(FormPictures, LitLampFitsOnTheNormalFace) {
  const RgbImage strip = Form("bitmap16.bmp");
  for (int y = kLampY; y < kLampY + kLampH; ++y)
    for (int x = kLampX; x < kLampX + kLampW; ++x) {
      const bool edge =
          y == kLampY || x == kLampX || y == kLampY + kLampH - 1 || x == kLampX + kLampW - 1;
      if (edge) {
        ASSERT_EQ(strip.At(x, y), strip.At(64 + x, y)) << x << "," << y;
      }
    }
  EXPECT_NE(strip.At(kLampX + 20, kLampY + 8), strip.At(64 + kLampX + 20, kLampY + 8));
}

// Panels copy strips of these textures to x offsets that are not multiples of ten.
TEST(FormPictures, PanelTexturesAreEvenAcrossEachRow) {
  for (const char* name : {"bitmap17.bmp", "PlayPanel.bmp"}) {
    const RgbImage img = Form(name);
    for (int y = 0; y < img.height; ++y)
      for (int x = 1; x < img.width; ++x) ASSERT_EQ(img.At(x, y), img.At(0, y)) << name << " " << y;
  }
  const RgbImage gradient = Form("bitmap17.bmp");
  EXPECT_EQ(gradient.At(0, 0), 0xFFFFFFu);
  EXPECT_LT(gradient.At(0, 379) & 0xFF, 0xC0u);
}

TEST(FormPictures, SaucerMaskAndImageAgree) {
  const RgbImage mask = Form("SaucerMask.bmp"), image = Form("SaucerImage.bmp");
  int shape = 0;
  for (size_t i = 0; i < mask.pixels.size(); ++i) {
    ASSERT_TRUE(mask.pixels[i] == 0 || mask.pixels[i] == 0xFFFFFF);
    if (mask.pixels[i] == 0xFFFFFF) {
      ASSERT_EQ(image.pixels[i], 0u);
    }
    shape += mask.pixels[i] == 0;
  }
  EXPECT_GT(shape, 400);
  EXPECT_EQ(mask.At(0, 0), 0xFFFFFFu);
}

TEST(FormPictures, HelpButtonLampSlotIsUnlitGrey) {
  const RgbImage help = Form("HelpButton.bmp");
  for (int y = kHelpLampTop; y <= kHelpLampBottom; ++y)
    for (int x = kHelpLampLeft; x <= kHelpLampRight; ++x) ASSERT_EQ(help.At(x, y), 0xC0C0C0u);
}

TEST(FormPictures, PointerHasTransparentAndDrawnPixels) {
  const RgbImage ptr = Form("LockedPointer.bmp");
  int key = 0;
  for (uint32_t p : ptr.pixels) key += p == kPointerKey;
  EXPECT_GT(key, 100);
  EXPECT_LT(key, 32 * 32 - 100);
}

TEST(Sounds, HaveTheTableRatesAndLengthsAndNoClipping) {
  std::vector<std::pair<std::string, SoundSpec>> cases;
  for (const SoundSpec& s : kSoundTable)
    cases.push_back({"sound" + std::to_string(s.id) + ".wav", s});
  cases.push_back({"Uge.wav", {0, kBuzzerRate, kBuzzerBytes}});
  for (const auto& [name, desc] : cases) {
    SCOPED_TRACE(name);
    const auto& bytes = Get(name).bytes;
    Pcm8Sound sound;
    ASSERT_TRUE(DecodeWav8(bytes, &sound));
    EXPECT_EQ(sound.sample_rate, desc.sample_rate);
    EXPECT_EQ(sound.samples.size(), desc.data_bytes);
    EXPECT_EQ(Get32(bytes, 4) + 8, bytes.size());
    EXPECT_EQ(Get32(bytes, 40), desc.data_bytes);  // data chunk right after a 16-byte fmt chunk
    int lo = 255, hi = 0;
    for (uint8_t s : sound.samples) {
      lo = std::min<int>(lo, s);
      hi = std::max<int>(hi, s);
    }
    EXPECT_GT(lo, 0);
    EXPECT_LT(hi, 255);
    EXPECT_GT(hi - lo, 60);  // audible
    EXPECT_NEAR(sound.samples.front(), 128, 2);
    EXPECT_NEAR(sound.samples.back(), 128, 2);
  }
}

TEST(HelpFile, HeadingsPupilsPartAndAttribution) {
  const auto& bytes = Get("ZBRX32.HLP").bytes;
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.rfind("# ", 0), 0u);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  for (const char* must :
       {"KANJIDIC", "EDICT", "Electronic Dictionary Research and Development Group", "CC BY-SA 4.0",
        "\n# 先生・保護者の方へ\n", "\n# クレジット\n"})
    EXPECT_NE(text.find(must), std::string::npos) << must;
  // The pupils' part, before the grown-ups' heading, has no kanji but the screen labels.
  const std::string pupils = text.substr(0, text.find("\n# 先生"));
  for (size_t i = 0; i + 2 < pupils.size();) {
    const unsigned char c = pupils[i];
    if (c == 0xE4 || (c >= 0xE5 && c <= 0xE9)) {  // U+4E00..U+9FFF
      const std::string ch = pupils.substr(i, 3);
      EXPECT_TRUE(ch == "設" || ch == "定" || ch == "方") << "kanji " << ch;
    }
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  }
}

// The build ran the generator once; running it again must give the same bytes for every file.
TEST(Generation, IsRepeatableAndMatchesTheBuiltFiles) {
  const std::vector<AssetFile> again = GenerateAssets();
  EXPECT_EQ(again.size(), 29u);
  for (const AssetFile& f : again) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.bytes, Get(f.name).bytes);
  }
}

}  // namespace
}  // namespace zbx::assets
