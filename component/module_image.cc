#include "component/module_image.h"

#include "base/bmp_file.h"
#include "base/little_endian.h"

namespace zbx {

namespace {

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;

}  // namespace

std::optional<ModuleImage> DecodeModuleBitmap(std::span<const uint8_t> bmp, int transparent_index) {
  const std::optional<BmpFile> file = ReadBmpFile(bmp, nullptr, kMaxModuleImageSide);
  if (!file || file->header_size < kInfoHeader || file->planes != 1 ||
      (file->bits != 4 && file->bits != 8) || file->colors_used > (1u << file->bits)) {
    return std::nullopt;
  }
  ModuleImage image;
  image.width = file->width;
  image.height = file->height;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  image.opaque.resize(image.pixels.size());
  for (int32_t y = 0; y < image.height; ++y) {
    for (int32_t x = 0; x < image.width; ++x) {
      const uint32_t index = file->Index(x, y);
      if (index >= file->palette.size()) return std::nullopt;  // a colour the table lacks
      const size_t at = static_cast<size_t>(y) * image.width + x;
      image.pixels[at] = file->palette[index];
      image.opaque[at] = static_cast<int>(index) != transparent_index;
    }
  }
  return image;
}

std::optional<ModuleImage> ReadModuleImage(const std::string& path, ModuleResourceType type,
                                           uint32_t id) {
  std::vector<uint8_t> bytes;
  if (!ReadModuleResource(path, type, id, &bytes)) return std::nullopt;
  return DecodeModuleBitmap(bytes, type == ModuleResourceType::kIcon ? 0 : -1);
}

std::vector<uint8_t> EncodeIndexedBmp(int32_t width, int32_t height, int bits,
                                      std::span<const uint32_t> palette,
                                      std::span<const uint8_t> indices) {
  const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  const auto colours = static_cast<uint32_t>(palette.size());
  const uint32_t data_offset = kFileHeader + kInfoHeader + colours * 4;
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, data_offset + static_cast<uint32_t>(stride * height));
  Put32(out, 0);
  Put32(out, data_offset);
  Put32(out, kInfoHeader);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(bits));
  Put32(out, 0);                                       // uncompressed
  Put32(out, static_cast<uint32_t>(stride * height));  // image bytes
  Put32(out, 3780);                                    // 96 dpi in pixels per metre
  Put32(out, 3780);
  Put32(out, colours);
  Put32(out, 0);
  for (uint32_t c : palette) Put32(out, c & 0xFFFFFF);
  for (int32_t y = height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(stride, 0);
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t index = indices[static_cast<size_t>(y) * width + x];
      if (bits == 8) {
        row[x] = index;
      } else {
        row[x / 2] |= (x % 2 == 0) ? static_cast<uint8_t>(index << 4) : (index & 0xF);
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace zbx
