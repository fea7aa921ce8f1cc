#include "tools/assets/bmp24_file.h"

#include "base/bmp_file.h"
#include "tools/common/bmp_headers.h"

namespace zbx::assets {

std::vector<uint8_t> EncodeBmp24(const RgbImage& image) {
  const uint32_t row = BmpRowBytes(image.width, 24);
  std::vector<uint8_t> out;
  out.reserve(14 + 40 + row * image.height);
  PutBmpHeaders(out, {image.width, image.height, 24, 0, 2835});  // 72 dots per inch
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
  const std::optional<BmpFile> file = ReadBmpFile(in, nullptr, kMaxToolBmpSide);
  if (!file || file->bits != 24) return false;
  image->width = file->width;
  image->height = file->height;
  image->pixels.assign(static_cast<size_t>(file->width) * file->height, 0);
  for (int y = 0; y < file->height; ++y) {
    for (int x = 0; x < file->width; ++x) {
      image->pixels[static_cast<size_t>(y) * file->width + x] = file->Rgb(x, y);
    }
  }
  return true;
}

}  // namespace zbx::assets
