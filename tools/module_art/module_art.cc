#include "tools/module_art/module_art.h"

#include <algorithm>
#include <cstdlib>

#include "component/module_image.h"
#include "component/module_resource.h"

namespace zbx {

const uint32_t kModuleArtPalette[16] = {
    0xC0C0C0, 0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

namespace {

enum Ink : uint8_t {
  kFace = 0,
  kBlack,
  kMaroon,
  kDarkGreen,
  kOlive,
  kNavy,
  kPurple,
  kTeal,
  kGrey,
  kRed,
  kGreen,
  kYellow,
  kBlue,
  kMagenta,
  kCyan,
  kWhite,
};

class Pixels {
 public:
  Pixels(int w, int h) { pic_ = {w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, kFace)}; }

  void Set(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < pic_.width && y < pic_.height) pic_.pixels[y * pic_.width + x] = c;
  }
  // Both corners included.
  void Fill(int x0, int y0, int x1, int y1, uint8_t c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Set(x, y, c);
  }
  void Frame(int x0, int y0, int x1, int y1, uint8_t c) {
    Line(x0, y0, x1, y0, c);
    Line(x0, y1, x1, y1, c);
    Line(x0, y0, x0, y1, c);
    Line(x1, y0, x1, y1, c);
  }
  // A filled box with an outline.
  void Panel(int x0, int y0, int x1, int y1, uint8_t fill, uint8_t edge) {
    Fill(x0, y0, x1, y1, fill);
    Frame(x0, y0, x1, y1, edge);
  }
  void Line(int x0, int y0, int x1, int y1, uint8_t c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      Set(x0, y0, c);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x0 += sx;
      if (e2 <= dx) err += dx, y0 += sy;
    }
  }
  IndexedPicture Take() { return std::move(pic_); }

 private:
  IndexedPicture pic_;
};

// A tile layer: a panel with its tile grid.
void Layer(Pixels& p, int x0, int y0, int x1, int y1, int tile, uint8_t fill, uint8_t grid) {
  p.Panel(x0, y0, x1, y1, fill, kBlack);
  for (int x = x0 + tile; x < x1; x += tile) p.Line(x, y0 + 1, x, y1 - 1, grid);
  for (int y = y0 + tile; y < y1; y += tile) p.Line(x0 + 1, y, x1 - 1, y, grid);
}

IndexedPicture OverlayToolbox() {
  Pixels p(16, 15);
  Layer(p, 5, 0, 15, 6, 3, kBlue, kNavy);
  Layer(p, 3, 3, 13, 9, 3, kCyan, kTeal);
  Layer(p, 1, 6, 11, 12, 3, kGreen, kDarkGreen);
  // The sprite over the layers: a small ship.
  p.Fill(12, 10, 12, 14, kRed);
  p.Fill(11, 12, 13, 13, kYellow);
  p.Set(10, 13, kRed);
  p.Set(14, 13, kRed);
  return p.Take();
}

IndexedPicture OverlayIcon() {
  Pixels p(32, 32);
  Layer(p, 11, 1, 30, 14, 4, kBlue, kNavy);
  Layer(p, 6, 7, 25, 20, 4, kCyan, kTeal);
  Layer(p, 1, 13, 20, 26, 4, kGreen, kDarkGreen);
  // A ship with a flame, flying over the front layer.
  for (int row = 0; row < 9; ++row) p.Line(24 - row / 2, 18 + row, 24 + row / 2, 18 + row, kYellow);
  p.Line(24, 18, 20, 26, kBlack);
  p.Line(24, 18, 28, 26, kBlack);
  p.Line(20, 26, 28, 26, kBlack);
  p.Fill(24, 21, 24, 24, kRed);
  p.Fill(22, 27, 23, 29, kRed);
  p.Fill(25, 27, 26, 29, kRed);
  p.Set(22, 30, kYellow);
  p.Set(26, 30, kYellow);
  return p.Take();
}

IndexedPicture ArchiveToolbox() {
  Pixels p(16, 15);
  // Two sheets standing in the open drawer.
  p.Panel(3, 0, 9, 8, kWhite, kBlack);
  p.Line(4, 2, 8, 2, kBlue);
  p.Line(4, 4, 8, 4, kBlue);
  p.Panel(7, 2, 13, 8, kWhite, kBlack);
  p.Line(8, 4, 12, 4, kRed);
  p.Line(8, 6, 12, 6, kRed);
  // The cabinet.
  p.Panel(1, 7, 14, 14, kOlive, kBlack);
  p.Line(2, 10, 13, 10, kBlack);
  p.Fill(6, 8, 9, 8, kYellow);
  p.Fill(6, 12, 9, 12, kYellow);
  return p.Take();
}

IndexedPicture ArchiveIcon() {
  Pixels p(32, 32);
  // Sheets of paper in the top drawer, one with a picture.
  p.Panel(5, 1, 16, 16, kWhite, kBlack);
  for (int y = 4; y <= 12; y += 2) p.Line(7, y, 14, y, kBlue);
  p.Panel(13, 3, 25, 16, kWhite, kBlack);
  p.Fill(15, 5, 23, 10, kCyan);
  p.Fill(15, 9, 23, 10, kGreen);
  p.Fill(20, 6, 21, 7, kYellow);
  p.Line(15, 13, 23, 13, kRed);
  // The cabinet with two drawers and their handles.
  p.Panel(2, 14, 29, 30, kOlive, kBlack);
  p.Line(3, 15, 28, 15, kYellow);
  p.Line(3, 22, 28, 22, kBlack);
  p.Line(3, 23, 28, 23, kYellow);
  p.Panel(12, 17, 19, 19, kGrey, kBlack);
  p.Panel(12, 25, 19, 27, kGrey, kBlack);
  p.Line(3, 29, 28, 29, kMaroon);
  return p.Take();
}

std::vector<uint8_t> Encode(const IndexedPicture& pic) {
  return EncodeIndexedBmp(pic.width, pic.height, 4, kModuleArtPalette, pic.pixels);
}

}  // namespace

IndexedPicture DrawToolboxBitmap(std::string_view module) {
  if (module == "qjoverl3") return OverlayToolbox();
  if (module == "qjar1") return ArchiveToolbox();
  return {};
}

IndexedPicture DrawModuleIcon(std::string_view module) {
  if (module == "qjoverl3") return OverlayIcon();
  if (module == "qjar1") return ArchiveIcon();
  return {};
}

std::vector<uint8_t> ModuleResourceBlock(std::string_view module) {
  const IndexedPicture toolbox = DrawToolboxBitmap(module);
  const IndexedPicture icon = DrawModuleIcon(module);
  std::vector<uint8_t> block;
  if (toolbox.pixels.empty() || icon.pixels.empty()) return block;
  AppendModuleResource(&block, ModuleResourceType::kBitmap, 1, Encode(toolbox));
  AppendModuleResource(&block, ModuleResourceType::kIcon, 1, Encode(icon));
  return block;
}

}  // namespace zbx
