#include "tools/common/bmp8_file.h"

#include "tools/common/little_endian.h"

#include <fstream>
#include <iterator>

namespace zbx {
namespace {

int RowBytes(int width) { return (width + 3) & ~3; }

}  // namespace

Indexed8Image MakeIndexed8Image(int width, int height, const std::array<uint32_t, 256>& palette) {
  Indexed8Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height, 0);
  image.palette = palette;
  return image;
}

std::vector<uint8_t> EncodeBmp8(const Indexed8Image& image) {
  const uint32_t row = RowBytes(image.width);
  const uint32_t offset = 14 + 40 + 256 * 4;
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
  Put16(out, 8);
  Put32(out, 0);  // uncompressed
  Put32(out, image_size);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 256);
  Put32(out, 0);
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
  if (in.size() < 54 || in[0] != 'B' || in[1] != 'M' || Get32(in, 14) != 40) return false;
  const int32_t width = static_cast<int32_t>(Get32(in, 18));
  const int32_t height = static_cast<int32_t>(Get32(in, 22));
  if (width <= 0 || height <= 0 || width > 65536 || height > 65536) return false;
  if (Get16(in, 28) != 8 || Get32(in, 30) != 0) return false;
  uint32_t colours = Get32(in, 46);
  if (colours == 0) colours = 256;
  if (colours > 256 || 54 + colours * 4 > in.size()) return false;
  const uint64_t offset = Get32(in, 10);
  const uint64_t row = RowBytes(width);
  if (offset + row * height > in.size()) return false;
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
