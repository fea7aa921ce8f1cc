#include "overlay/compositor/blit_rect.h"

namespace zbx {
namespace {

// Value of source pixel (x, y) as it is compared with a transparent value.
int32_t SourceValue(const BitmapFile& source, int32_t x, int32_t y) {
  const uint8_t* row = source.ImageRow(y);
  if (source.layout()->bit_count == 8) return row[x];
  const uint8_t* p = row + 3 * static_cast<size_t>(x);
  return (p[2] << 16) | (p[1] << 8) | p[0];
}

void WritePixel(PixelStore& buffer, const BitmapFile& source, int32_t x, int32_t y, int32_t value) {
  uint8_t* row = buffer.Row(y);
  if (buffer.bit_count == 8) {
    row[x] = static_cast<uint8_t>(value);
    return;
  }
  uint32_t rgb = static_cast<uint32_t>(value);
  if (source.layout()->bit_count == 8) rgb = source.layout()->colors[value].Rgb();
  uint8_t* p = row + 3 * static_cast<size_t>(x);
  p[0] = rgb & 0xFF;
  p[1] = (rgb >> 8) & 0xFF;
  p[2] = (rgb >> 16) & 0xFF;
}

}  // namespace

bool BlitRectReference(PixelStore& buffer, int32_t dx, int32_t dy, int32_t w, int32_t h,
                       const BitmapFile& source, int32_t sx, int32_t sy, bool transparent,
                       int32_t transparent_value) {
  const BmpLayout* layout = source.layout();
  if (layout == nullptr) return true;
  if (layout->bit_count == 24 && buffer.bit_count == 8) return false;
  const BlitClip c =
      ClipBlit(buffer.width, buffer.height, layout->width, layout->height, dx, dy, w, h, sx, sy);
  for (int32_t i = 0; i < c.h; ++i) {
    for (int32_t k = 0; k < c.w; ++k) {
      const int32_t value = SourceValue(source, c.sx + k, c.sy + i);
      if (transparent && value == transparent_value) continue;
      WritePixel(buffer, source, c.dx + k, c.dy + i, value);
    }
  }
  return true;
}

}  // namespace zbx
