#include "tools/common/bmp8_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/bmp_file.h"
#include "tools/common/bmp_headers.h"

namespace zbx {

Indexed8Image MakeIndexed8Image(int width, int height, const std::array<uint32_t, 256>& palette) {
  Indexed8Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height, 0);
  image.palette = palette;
  return image;
}

std::vector<uint8_t> EncodeBmp8(const Indexed8Image& image) {
  const uint32_t row = BmpRowBytes(image.width, 8);
  std::vector<uint8_t> out;
  out.reserve(14 + 40 + 256 * 4 + row * image.height);
  PutBmpHeaders(out, {image.width, image.height, 8, 256, 0});
  for (uint32_t rgb : image.palette) {
    out.push_back(rgb & 0xFF);
    out.push_back((rgb >> 8) & 0xFF);
    out.push_back((rgb >> 16) & 0xFF);
    out.push_back(0);
  }
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) out.push_back(image.At(x, y));
    for (uint32_t pad = image.width; pad < row; ++pad) out.push_back(0);
  }
  return out;
}

bool DecodeBmp8(const std::vector<uint8_t>& in, Indexed8Image* image) {
  const std::optional<BmpFile> file = ReadBmpFile(in, nullptr, kMaxToolBmpSide);
  if (!file || file->bits != 8 || file->colors_used > 256) return false;
  image->width = file->width;
  image->height = file->height;
  image->palette.fill(0);
  std::copy(file->palette.begin(), file->palette.end(), image->palette.begin());
  image->pixels.assign(static_cast<size_t>(file->width) * file->height, 0);
  for (int y = 0; y < file->height; ++y) {
    for (int x = 0; x < file->width; ++x) image->At(x, y) = static_cast<uint8_t>(file->Index(x, y));
  }
  return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace zbx
