#include "tools/assets/asset_set.h"

#include <string>

#include "tools/assets/bmp24_file.h"
#include "tools/assets/field_art.h"
#include "tools/assets/form_art.h"
#include "tools/assets/help_text.h"
#include "tools/assets/palette_builder.h"
#include "tools/assets/sound_table.h"
#include "tools/assets/sounds.h"

namespace zbx::assets {
namespace {

RgbImage ToRgbImage(const Canvas& canvas, Color background) {
  RgbImage image{canvas.width(), canvas.height(), {}};
  const Canvas flat = canvas.Flattened(background);
  for (int y = 0; y < flat.height(); ++y)
    for (int x = 0; x < flat.width(); ++x) image.pixels.push_back(ToRgb(flat.Get(x, y)));
  return image;
}

// Pixels less than half covered become the key colour; the rest are drawn whole.
RgbImage Keyed(const Canvas& canvas, uint32_t key) {
  RgbImage image{canvas.width(), canvas.height(), {}};
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const Color c = canvas.Get(x, y);
      image.pixels.push_back(c.a < 0.5f ? key : ToRgb(Mix(Hex(0xFFFFFF), WithAlpha(c, 1), c.a)));
    }
  }
  return image;
}

// The saucer is drawn with AND then XOR: the mask is black where the saucer is and white
// elsewhere, the image its colours on black.
void AddSaucer(std::vector<AssetFile>& out) {
  const Canvas saucer = DrawSaucer();
  RgbImage mask{saucer.width(), saucer.height(), {}};
  RgbImage image = mask;
  for (int y = 0; y < saucer.height(); ++y) {
    for (int x = 0; x < saucer.width(); ++x) {
      const Color c = saucer.Get(x, y);
      const bool inside = c.a >= 0.5f;
      mask.pixels.push_back(inside ? 0x000000 : 0xFFFFFF);
      image.pixels.push_back(inside ? ToRgb(Mix(Hex(0x2A1E5A), WithAlpha(c, 1), c.a)) : 0x000000);
    }
  }
  out.push_back({"SaucerMask.bmp", AssetKind::kBmp24, EncodeBmp24(mask)});
  out.push_back({"SaucerImage.bmp", AssetKind::kBmp24, EncodeBmp24(image)});
}

void AddFieldPictures(std::vector<AssetFile>& out) {
  const Canvas space = DrawSpaceSheet();
  const Canvas ship = DrawShipSheet();
  const Canvas beams = DrawBeamSheet();
  const Canvas blast = DrawBlast();
  const Canvas medal = DrawMedal();
  const Canvas effects = DrawKanjiEffects();
  // Sprites are small but must keep their colours, so their pixels count more.
  const Palette palette = BuildSharedPalette(
      {{&space, 1}, {&ship, 4}, {&beams, 2}, {&blast, 4}, {&medal, 1.5f}, {&effects, 4}});

  QuantizeOptions opaque;
  opaque.transparent = false;
  opaque.dither = true;
  Indexed8Image sheet = Quantize(space, palette, opaque);
  sheet.At(0, 0) = 0;  // the one pixel that names the transparent index; palette 0 is deep space
  const QuantizeOptions sprite;
  out.push_back({"SPACEX.BMP", AssetKind::kBmp8, EncodeBmp8(sheet)});
  out.push_back({"MyShip2.BMP", AssetKind::kBmp8, EncodeBmp8(Quantize(ship, palette, sprite))});
  out.push_back({"Beam2.BMP", AssetKind::kBmp8, EncodeBmp8(Quantize(beams, palette, sprite))});
  out.push_back({"FirePic.BMP", AssetKind::kBmp8, EncodeBmp8(Quantize(blast, palette, sprite))});
  out.push_back({"Medal2.BMP", AssetKind::kBmp8, EncodeBmp8(Quantize(medal, palette, sprite))});
  out.push_back(
      {"KanjiEffects.BMP", AssetKind::kBmp8, EncodeBmp8(Quantize(effects, palette, sprite))});
}

void AddFormPictures(std::vector<AssetFile>& out) {
  const Color white = Hex(0xFFFFFF);
  auto add = [&](const char* name, const Canvas& c, Color bg = Hex(0xFFFFFF)) {
    out.push_back({name, AssetKind::kBmp24, EncodeBmp24(ToRgbImage(c, bg))});
  };
  add("bitmap16.bmp", DrawButtonStrip());
  add("bitmap17.bmp", DrawPanelGradient());
  add("OpeningTile.bmp", DrawOpeningTile());
  add("NameInputTile.bmp", DrawNameInputTile());
  add("SelectTile.bmp", DrawSelectTile());
  add("GradeEmblems.bmp", DrawGradeEmblems());
  AddSaucer(out);
  out.push_back({"LockedPointer.bmp", AssetKind::kBmp24,
                 EncodeBmp24(Keyed(DrawLockedPointer(), kPointerKey))});
  add("HelpButton.bmp", DrawHelpButton());
  add("AboutIcon.bmp", DrawAboutIcon(), white);
  add("NamePlate.bmp", DrawNamePlate());
  add("PlayPanel.bmp", DrawPlayPanelTexture());
}

}  // namespace

std::vector<AssetFile> GenerateAssets() {
  std::vector<AssetFile> out;
  AddFieldPictures(out);
  AddFormPictures(out);
  for (const SoundSpec& desc : kSoundTable) {
    out.push_back({"sound" + std::to_string(desc.id) + ".wav", AssetKind::kWav,
                   EncodeWav8(MakeEffect(desc.id))});
  }
  out.push_back({"Uge.wav", AssetKind::kWav, EncodeWav8(MakeBuzzer())});
  const std::string help = HelpText();
  out.push_back({"ZBRX32.HLP", AssetKind::kText, std::vector<uint8_t>(help.begin(), help.end())});
  return out;
}

}  // namespace zbx::assets
