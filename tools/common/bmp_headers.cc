#include "tools/common/bmp_headers.h"

#include "tools/common/little_endian.h"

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

std::optional<BmpHeaders> ReadBmpHeaders(const std::vector<uint8_t>& in, int bits_per_pixel) {
  if (in.size() < 54 || in[0] != 'B' || in[1] != 'M' || Get32(in, 14) != 40) return std::nullopt;
  BmpHeaders h;
  h.width = static_cast<int32_t>(Get32(in, 18));
  h.height = static_cast<int32_t>(Get32(in, 22));
  if (h.width <= 0 || h.height <= 0 || h.width > 65536 || h.height > 65536) return std::nullopt;
  h.bits_per_pixel = static_cast<int>(Get16(in, 28));
  if (h.bits_per_pixel != bits_per_pixel || Get32(in, 30) != 0) return std::nullopt;
  h.pixels_per_metre = Get32(in, 38);
  h.colours_used = Get32(in, 46);
  h.pixel_offset = Get32(in, 10);
  const uint64_t rows = static_cast<uint64_t>(BmpRowBytes(h.width, bits_per_pixel)) * h.height;
  if (h.pixel_offset + rows > in.size()) return std::nullopt;
  return h;
}

}  // namespace zbx
