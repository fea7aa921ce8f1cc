#include "tools/common/bmp_headers.h"

#include "base/little_endian.h"

namespace zbx {

uint32_t BmpRowBytes(int width, int bits_per_pixel) {
  return (static_cast<uint32_t>(width) * bits_per_pixel + 31) / 32 * 4;
}

void PutBmpHeaders(std::vector<uint8_t>& out, const BmpHeaders& h) {
  const uint32_t offset = 14 + 40 + h.colours_used * 4;
  const uint32_t image_size = BmpRowBytes(h.width, h.bits_per_pixel) * h.height;
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + image_size);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, h.width);
  Put32(out, h.height);
  Put16(out, 1);
  Put16(out, h.bits_per_pixel);
  Put32(out, 0);  // uncompressed
  Put32(out, image_size);
  Put32(out, h.pixels_per_metre);
  Put32(out, h.pixels_per_metre);
  Put32(out, h.colours_used);
  Put32(out, 0);
}

}  // namespace zbx
