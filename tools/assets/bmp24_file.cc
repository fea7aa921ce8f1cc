#include "tools/assets/bmp24_file.h"

#include "tools/common/little_endian.h"

namespace zbx::assets {
namespace {

uint32_t RowBytes(int width) { return (3 * static_cast<uint32_t>(width) + 3) & ~3u; }

}  // namespace

std::vector<uint8_t> EncodeBmp24(const RgbImage& image) {
  const uint32_t row = RowBytes(image.width);
  const uint32_t offset = 14 + 40;
  const uint32_t image_size = row * image.height;
  std::vector<uint8_t> out;
  out.reserve(offset + image_size);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + image_size);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, image.width);
  Put32(out, image.height);
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, image_size);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const uint32_t rgb = image.At(x, y);
      out.push_back(rgb & 0xFF);
      out.push_back((rgb >> 8) & 0xFF);
      out.push_back((rgb >> 16) & 0xFF);
    }
    for (uint32_t pad = 3 * image.width; pad < row; ++pad) out.push_back(0);
  }
  return out;
}

bool DecodeBmp24(const std::vector<uint8_t>& in, RgbImage* image) {
  if (in.size() < 54 || in[0] != 'B' || in[1] != 'M' || Get32(in, 14) != 40) return false;
  const int32_t width = static_cast<int32_t>(Get32(in, 18));
  const int32_t height = static_cast<int32_t>(Get32(in, 22));
  if (width <= 0 || height <= 0 || width > 65536 || height > 65536) return false;
  if ((in[28] | (in[29] << 8)) != 24 || Get32(in, 30) != 0) return false;
  const uint64_t offset = Get32(in, 10);
  const uint64_t row = RowBytes(width);
  if (offset + row * height > in.size()) return false;
  image->width = width;
  image->height = height;
  image->pixels.assign(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    const size_t src = offset + (height - 1 - y) * row;
    for (int x = 0; x < width; ++x) {
      const size_t at = src + 3 * x;
      image->pixels[static_cast<size_t>(y) * width + x] =
          (in[at + 2] << 16) | (in[at + 1] << 8) | in[at];
    }
  }
  return true;
}

}  // namespace zbx::assets
