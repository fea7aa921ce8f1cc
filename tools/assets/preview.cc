#include "tools/assets/preview.h"

#include <map>

#include "shell/backends/png/png_file.h"
#include "tools/assets/bmp24_file.h"
#include "tools/assets/canvas.h"
#include "tools/assets/shapes.h"
#include "tools/assets/text_raster.h"
#include "tools/common/bmp8_file.h"

namespace zbx::assets {
namespace {

class Frame {
 public:
  Frame(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, 0) {}
  void Set(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = c;
  }
  // An 8-bit picture part, index 0 left out.
  void Sprite(const Indexed8Image& img, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (sx + x >= img.width || sy + y >= img.height) continue;
        const uint8_t i = img.At(sx + x, sy + y);
        if (i) Set(dx + x, dy + y, img.palette[i]);
      }
  }
  void Rgb(const RgbImage& img, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) Set(dx + x, dy + y, img.At(sx + x, sy + y));
  }
  void Canvas(const assets::Canvas& c, int dx, int dy) {
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) {
        const Color p = c.Get(x, y);
        if (p.a >= 0.5f) Set(dx + x, dy + y, ToRgb(p));
      }
  }
  bool Write(const std::string& path, std::string* error) {
    return WritePngFile(path, w_, h_, px_.data(), w_, error);
  }

 private:
  int w_, h_;
  std::vector<uint32_t> px_;
};

// A stand-in for a kanji picture of the question-set builder: a plate with the glyph.
assets::Canvas KanjiPlate(const char* kanji) {
  assets::Canvas c(32, 50);
  c.FillColor([](float x, float y) { return RoundBoxSdf(x, y, 0, 8, 32, 42, 4); }, Hex(0x2858E8));
  c.FillColor([](float x, float y) { return RoundBoxSdf(x, y, 2, 10, 30, 40, 3); }, Hex(0xFFFFFF));
  const TextMask m = RenderText(kanji, "IPAGothic", 26, false);
  const InkBox b = InkBounds(m);
  DrawText(c, m, 16 - (b.left + b.right) / 2, 25 - (b.top + b.bottom) / 2, Hex(0x000000));
  return c;
}

void Field(Frame& f, int ox, int oy, const Indexed8Image& space, int block, int scroll) {
  for (int y = 0; y < 384; ++y)
    for (int x = 0; x < 544; ++x) {
      const int sx = (x + scroll) % 256, sy = block * 128 + y % 128;
      f.Set(ox + x, oy + y, space.palette[space.At(sx, sy)]);
    }
}

}  // namespace

bool WritePreview(const std::vector<AssetFile>& files, const std::string& path,
                  std::string* error) {
  std::map<std::string, Indexed8Image> i8;
  std::map<std::string, RgbImage> rgb;
  for (const AssetFile& file : files) {
    if (file.kind == AssetKind::kBmp8) DecodeBmp8(file.bytes, &i8[file.name]);
    if (file.kind == AssetKind::kBmp24) DecodeBmp24(file.bytes, &rgb[file.name]);
  }
  const Indexed8Image& space = i8["SPACEX.BMP"];
  const Indexed8Image& ship = i8["MyShip2.BMP"];
  const Indexed8Image& beams = i8["Beam2.BMP"];
  const Indexed8Image& fire = i8["FirePic.BMP"];
  const Indexed8Image& medal = i8["Medal2.BMP"];
  const Indexed8Image& fx = i8["KanjiEffects.BMP"];
  Frame f(2 * 544 + 30, 2 * 384 + 30 + 480 + 10);
  const char* kanji[] = {"練", "量", "遠", "挙", "好", "飼", "勢", "張", "情", "断"};

  // Playing: fleet, a hit with beam, flash and blast, a wreck, an enemy firing.
  Field(f, 10, 10, space, 0, 40);
  for (int i = 0; i < 10; ++i) {
    const int x = 10 + 35 * (i + 1) + 10, y = 10 + 5 + 68;
    if (i == 2)
      f.Sprite(fx, 0, 0, 32, 50, x, y);
    else if (i == 5)
      f.Sprite(fx, 35, 0, 32, 50, x, y);
    else
      f.Canvas(KanjiPlate(kanji[i]), x, y);
    if (i == 5) f.Sprite(fire, 0, 0, 50, 40, x - 9, y + 16);
    if (i == 9) f.Sprite(fx, 35, 0, 35, 24, x, y);  // hit flash over a kanji
    if (i == 7) {
      f.Sprite(fx, 70, 0, 35, 24, x, y);
      f.Sprite(beams, 7, 0, 7, 329 - 73, x + 12, y + 51);
    }
  }
  const int ship_x = 10 + 35 * 4 - 4;
  f.Sprite(ship, 0, 0, 60, 50, ship_x, 10 + 329);
  f.Sprite(beams, 35, 0, 7, 200, ship_x + 27, 10 + 131);
  // Idle over the planets: drifting tiles and the ship's idle frame.
  Field(f, 10 + 544 + 10, 10, space, 2, 0);
  for (int i = 0; i < 4; ++i)
    f.Sprite(fx, 105 + 35 * i, 0, 32, 25, 574 + 60 + 110 * i, 60 + 50 * i);
  f.Sprite(ship, 0, 150, 60, 50, 574 + 240, 300);
  f.Sprite(ship, 0, 50, 60, 50, 574 + 400, 300);
  f.Sprite(ship, 0, 100, 60, 50, 574 + 80, 300);
  // Closing: medal carried by the ship, name plate in place.
  Field(f, 10, 10 + 384 + 10, space, 4, 0);
  f.Sprite(ship, 0, 0, 60, 50, 10 + 241, 10 + 384 + 10 + 34);
  f.Sprite(medal, 0, 0, 201, 220, 10 + 170, 10 + 384 + 10 + 77);
  f.Rgb(rgb["NamePlate.bmp"], 0, 0, 126, 40, 10 + 170 + 38, 10 + 384 + 10 + 77 + 155);
  const TextMask name = RenderText("たろう", "IPAMincho", 24, true);
  const int nx = 10 + 170 + 38 + 63 - name.width / 2, ny = 10 + 384 + 10 + 77 + 155 + 6;
  assets::Canvas nc(name.width + 4, name.height + 4);
  DrawText(nc, name, 0, 0, Hex(0xFFFFFF));
  DrawText(nc, name, 2, 2, Hex(0x008080));
  DrawText(nc, name, 1, 1, Hex(0x00FF00));
  f.Canvas(nc, nx, ny);
  Field(f, 10 + 544 + 10, 10 + 384 + 10, space, 3, 0);
  Field(f, 10 + 544 + 10 + 272, 10 + 384 + 10, space, 1, 0);
  f.Sprite(beams, 21, 0, 7, 300, 574 + 300, 430);
  f.Sprite(beams, 49, 0, 7, 300, 574 + 100, 430);

  // Opening screen.
  const int oy = 2 * 384 + 30;
  const RgbImage& tile = rgb["OpeningTile.bmp"];
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) f.Set(10 + x, oy + y, tile.At(x % 100, y % 100));
  const RgbImage& grad = rgb["bitmap17.bmp"];
  for (int y = 0; y < 217; ++y)
    for (int x = 0; x < 550; ++x) f.Set(10 + 40 + x, oy + 127 + y, grad.At(0, 50 + y));
  const RgbImage& emb = rgb["GradeEmblems.bmp"];
  const RgbImage& strip = rgb["bitmap16.bmp"];
  for (int i = 0; i < 6; ++i) {
    const int col = i == 1 ? 64 : (i >= 4 ? 128 : 0);
    f.Rgb(emb, col, i * 64, 64, 64, 10 + 38 + 27 + 87 * i, oy + 125 + 30);
    f.Rgb(strip, i == 1 ? 64 : 0, 0, 64, 24, 10 + 38 + 27 + 87 * i, oy + 125 + 100);
  }
  const RgbImage& mask = rgb["SaucerMask.bmp"];
  const RgbImage& img = rgb["SaucerImage.bmp"];
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 60; ++x)
      if (mask.At(x, y) == 0) f.Set(10 + 120 + x, oy + 40 + y, img.At(x, y));
  f.Rgb(rgb["HelpButton.bmp"], 0, 0, 100, 45, 10 + 400, oy + 380);
  const TextMask title = RenderText("Zubrix", "IPAPMincho", 72, false);
  assets::Canvas tc(title.width + 8, title.height + 8);
  DrawText(tc, title, 5, 5, Hex(0xA2A2A2));
  DrawText(tc, title, 0, 0, Hex(0xFF0000));
  f.Canvas(tc, 10 + 98, oy + 3);
  return f.Write(path, error);
}

}  // namespace zbx::assets
