#include "tools/common/bmp8_file.h"

#include <fstream>
#include <iterator>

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
  const std::optional<BmpHeaders> h = ReadBmpHeaders(in, 8);
  if (!h) return false;
  const int width = h->width, height = h->height;
  const uint32_t colours = h->colours_used == 0 ? 256 : h->colours_used;
  if (colours > 256 || 54 + colours * 4 > in.size()) return false;
  const uint64_t offset = h->pixel_offset;
  const uint64_t row = BmpRowBytes(width, 8);
  image->width = width;
  image->height = height;
  image->palette.fill(0);
  for (uint32_t i = 0; i < colours; ++i) {
    const size_t at = 54 + i * 4;
    image->palette[i] = (in[at + 2] << 16) | (in[at + 1] << 8) | in[at];
  }
  image->pixels.assign(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    const size_t src = offset + (height - 1 - y) * row;
    for (int x = 0; x < width; ++x) image->At(x, y) = in[src + x];
  }
  return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace zbx
