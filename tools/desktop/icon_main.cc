// zbx-icon: draws the desktop icon (a ship under a kanji tile on a starry field) as a PNG.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "shell/backends/png/png_file.h"

namespace {

constexpr int kSize = 64;

struct Image {
  std::vector<uint32_t> px = std::vector<uint32_t>(kSize * kSize);
  void Put(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < kSize && y < kSize) px[y * kSize + x] = c;
  }
  void Fill(int x0, int y0, int x1, int y1, uint32_t c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Put(x, y, c);
  }
};

void DrawField(Image& im) {
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int blue = 40 + y * 60 / kSize;
      im.Put(x, y, (8u << 16) | (10u << 8) | static_cast<uint32_t>(blue));
    }
  // A fixed scatter, so the icon is the same on every build.
  uint32_t seed = 12345;
  for (int i = 0; i < 24; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int x = (seed >> 8) % kSize, y = (seed >> 20) % 40;
    im.Put(x, y, 0xE0E0FF);
  }
}

// A white tile with a stroke figure like 木, the first kanji a pupil meets.
void DrawKanjiTile(Image& im) {
  im.Fill(18, 4, 46, 32, 0xF4F0E0);
  im.Fill(19, 5, 45, 31, 0xFFFFF8);
  const uint32_t ink = 0x202020;
  im.Fill(21, 12, 43, 14, ink);   // horizontal stroke
  im.Fill(31, 7, 33, 30, ink);    // vertical stroke
  for (int i = 0; i < 12; ++i) {  // the two falling strokes
    im.Fill(30 - i, 14 + i, 32 - i, 15 + i, ink);
    im.Fill(32 + i, 14 + i, 34 + i, 15 + i, ink);
  }
}

void DrawShip(Image& im) {
  for (int row = 0; row < 16; ++row) {
    const int half = row * 14 / 16 + 1;
    im.Fill(32 - half, 44 + row, 32 + half, 45 + row, row < 4 ? 0xFFE060 : 0xD0D8E8);
  }
  im.Fill(30, 50, 34, 56, 0x3070E0);  // cockpit
  im.Fill(31, 34, 33, 43, 0xFF5030);  // beam towards the tile
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zbx-icon OUT.png\n");
    return 2;
  }
  Image im;
  DrawField(im);
  DrawKanjiTile(im);
  DrawShip(im);
  if (!zbx::WritePngFile(argv[1], kSize, kSize, im.px.data(), kSize)) {
    std::fprintf(stderr, "zbx-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
