#include "overlay/compositor/testing/bmp_builder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace zbx::testing {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

uint32_t Next(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

}  // namespace

std::vector<uint8_t> BuildBmp(const BmpRecipe& desc) {
  const int bytes_per_pixel = desc.bit_count / 8;
  const uint32_t stride = (static_cast<uint32_t>(desc.width) * bytes_per_pixel + 3) / 4 * 4;
  const uint32_t table_entries =
      desc.bit_count == 8 ? std::min<uint32_t>(desc.clr_used ? desc.clr_used : 256, 256) : 0;
  const uint32_t offset = 54 + 4 * table_entries;
  const uint32_t image_size = stride * static_cast<uint32_t>(desc.height);
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + image_size);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, desc.header_size);
  Put32(out, static_cast<uint32_t>(desc.width));
  Put32(out, static_cast<uint32_t>(desc.top_down ? -desc.height : desc.height));
  Put16(out, 1);
  Put16(out, desc.bit_count);
  Put32(out, desc.compression);
  Put32(out, image_size);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, desc.clr_used);
  Put32(out, desc.clr_important);
  for (uint32_t i = 0; i < table_entries; ++i) {
    const RgbQuad& q = desc.colors[i];
    out.insert(out.end(), {q.blue, q.green, q.red, q.reserved});
  }
  for (int32_t row = desc.height - 1; row >= 0; --row) {
    const size_t begin = static_cast<size_t>(row) * desc.width * bytes_per_pixel;
    const size_t count = static_cast<size_t>(desc.width) * bytes_per_pixel;
    for (size_t i = 0; i < count; ++i) {
      out.push_back(begin + i < desc.pixels.size() ? desc.pixels[begin + i] : 0);
    }
    for (size_t pad = count; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

BmpRecipe PatternBmp(int32_t width, int32_t height, int bit_count, uint32_t seed, int index_limit) {
  BmpRecipe desc;
  desc.width = width;
  desc.height = height;
  desc.bit_count = bit_count;
  uint32_t state = seed * 2654435761u + 1;
  for (RgbQuad& q : desc.colors) {
    const uint32_t v = Next(state);
    q = RgbQuad{static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                static_cast<uint8_t>(v >> 16), 0};
  }
  const size_t count = static_cast<size_t>(width) * height * (bit_count / 8);
  desc.pixels.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t v = Next(state);
    if (bit_count == 8) {
      desc.pixels[i] = static_cast<uint8_t>(v % static_cast<uint32_t>(index_limit));
    } else {
      // Few distinct values, so that 24-bit transparent colours match often too.
      desc.pixels[i] = static_cast<uint8_t>((v % 3) * 0x40);
    }
  }
  return desc;
}

std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  const char* dir = std::getenv("TMPDIR");
  std::filesystem::path folder = std::filesystem::path(dir ? dir : "/tmp") /
                                 ("zbx_compositor_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

}  // namespace zbx::testing
