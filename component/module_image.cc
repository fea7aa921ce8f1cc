#include "component/module_image.h"

namespace zbx {

namespace {

uint32_t Le(std::span<const uint8_t> b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t{b[at + i]} << (8 * i);
  return v;
}

void Put(std::vector<uint8_t>* out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;

}  // namespace

std::optional<ModuleImage> DecodeModuleBitmap(std::span<const uint8_t> bmp, int transparent_index) {
  if (bmp.size() < kFileHeader + kInfoHeader || bmp[0] != 'B' || bmp[1] != 'M') {
    return std::nullopt;
  }
  const uint32_t data_offset = Le(bmp, 10, 4);
  const uint32_t header_size = Le(bmp, 14, 4);
  const auto width = static_cast<int32_t>(Le(bmp, 18, 4));
  const auto raw_height = static_cast<int32_t>(Le(bmp, 22, 4));
  const uint32_t planes = Le(bmp, 26, 2);
  const uint32_t bits = Le(bmp, 28, 2);
  const uint32_t compression = Le(bmp, 30, 4);
  uint32_t colours = Le(bmp, 46, 4);
  if (header_size < kInfoHeader || header_size > bmp.size() - kFileHeader || planes != 1 ||
      (bits != 4 && bits != 8) || compression != 0) {
    return std::nullopt;
  }
  // INT32_MIN has no positive height; refuse it with the other impossible sizes.
  if (width <= 0 || width > kMaxModuleImageSide || raw_height == 0 ||
      raw_height < -kMaxModuleImageSide || raw_height > kMaxModuleImageSide) {
    return std::nullopt;
  }
  const bool top_down = raw_height < 0;
  const int32_t height = top_down ? -raw_height : raw_height;
  const uint32_t max_colours = 1u << bits;
  if (colours == 0) colours = max_colours;
  if (colours > max_colours) return std::nullopt;
  const size_t palette_at = kFileHeader + header_size;
  if (bmp.size() - palette_at < size_t{colours} * 4) return std::nullopt;
  const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  if (data_offset > bmp.size() ||
      (bmp.size() - data_offset) / stride < static_cast<size_t>(height)) {
    return std::nullopt;
  }
  ModuleImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * height);
  image.opaque.resize(image.pixels.size());
  for (int32_t y = 0; y < height; ++y) {
    const size_t row = data_offset + stride * static_cast<size_t>(top_down ? y : height - 1 - y);
    for (int32_t x = 0; x < width; ++x) {
      uint32_t index = bmp[row + (bits == 8 ? x : x / 2)];
      if (bits == 4) index = (x % 2 == 0) ? index >> 4 : index & 0xF;
      if (index >= colours) return std::nullopt;  // a colour the table does not have
      const size_t at = static_cast<size_t>(y) * width + x;
      image.pixels[at] = Le(bmp, palette_at + index * 4, 3);  // B, G, R read as 0xRRGGBB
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
  Put(&out, data_offset + static_cast<uint32_t>(stride * height), 4);
  Put(&out, 0, 4);
  Put(&out, data_offset, 4);
  Put(&out, kInfoHeader, 4);
  Put(&out, static_cast<uint32_t>(width), 4);
  Put(&out, static_cast<uint32_t>(height), 4);
  Put(&out, 1, 2);
  Put(&out, static_cast<uint32_t>(bits), 2);
  Put(&out, 0, 4);                                       // uncompressed
  Put(&out, static_cast<uint32_t>(stride * height), 4);  // image bytes
  Put(&out, 3780, 4);                                    // 96 dpi in pixels per metre
  Put(&out, 3780, 4);
  Put(&out, colours, 4);
  Put(&out, 0, 4);
  for (uint32_t c : palette) Put(&out, c & 0xFFFFFF, 4);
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
