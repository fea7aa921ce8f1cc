#include "base/bmp_file.h"

#include "base/little_endian.h"

namespace zbx {
namespace {

constexpr size_t kFileHeader = 14;

std::optional<BmpFile> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

// Width, height, depth and so on from the core (12-byte) or info (40+ byte) header.
bool ReadHeader(std::span<const uint8_t> b, BmpFile* f, int64_t* height, uint32_t* compression) {
  f->header_size = Get32(b, 14);
  if (f->header_size == 12) {
    f->width = Get16(b, 18);
    *height = static_cast<int16_t>(Get16(b, 20));
    f->planes = Get16(b, 22);
    f->bits = Get16(b, 24);
    return true;
  }
  if (f->header_size < 40 || kFileHeader + f->header_size > b.size()) return false;
  f->width = static_cast<int32_t>(Get32(b, 18));
  *height = static_cast<int32_t>(Get32(b, 22));
  f->planes = Get16(b, 26);
  f->bits = Get16(b, 28);
  *compression = Get32(b, 30);
  f->colors_used = Get32(b, 46);
  return true;
}

bool ReadPalette(std::span<const uint8_t> b, BmpFile* f) {
  const uint32_t most = 1u << f->bits;
  const uint32_t n = f->colors_used == 0 || f->colors_used > most ? most : f->colors_used;
  const size_t entry = f->header_size == 12 ? 3 : 4;
  const size_t at = kFileHeader + f->header_size;
  if (at > b.size() || (b.size() - at) / entry < n) return false;
  f->palette.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    const size_t e = at + i * entry;
    f->palette[i] = (b[e + 2] << 16) | (b[e + 1] << 8) | b[e];
  }
  return true;
}

}  // namespace

std::optional<BmpFile> ReadBmpFile(std::span<const uint8_t> b, std::string* error,
                                   int32_t max_side) {
  if (b.size() < kFileHeader + 12 || b[0] != 'B' || b[1] != 'M') return Fail(error, "not a bitmap");
  BmpFile f;
  int64_t height = 0;
  uint32_t compression = 0;
  if (!ReadHeader(b, &f, &height, &compression)) return Fail(error, "bad header");
  f.top_down = height < 0;
  if (f.top_down) height = -height;
  if (f.width <= 0 || height <= 0 || f.width > max_side || height > max_side)
    return Fail(error, "bad size");
  f.height = static_cast<int32_t>(height);
  if (compression != 0 && !(compression == 3 && (f.bits == 32 || f.bits == 16)))
    return Fail(error, "compressed bitmaps are not supported");
  if (f.bits != 1 && f.bits != 4 && f.bits != 8 && f.bits != 24 && f.bits != 32)
    return Fail(error, "unsupported depth");
  if (f.bits <= 8 && !ReadPalette(b, &f)) return Fail(error, "short palette");
  f.stride = ((static_cast<size_t>(f.width) * f.bits + 31) / 32) * 4;
  const uint32_t offset = Get32(b, 10);
  if (offset > b.size() || (b.size() - offset) / f.stride < static_cast<size_t>(f.height))
    return Fail(error, "short pixel data");
  f.rows = b.subspan(offset, f.stride * static_cast<size_t>(f.height));
  return f;
}

const uint8_t* BmpFile::Row(int32_t y) const {
  const int32_t stored = top_down ? y : height - 1 - y;
  return rows.data() + stride * static_cast<size_t>(stored);
}

uint32_t BmpFile::Index(int32_t x, int32_t y) const {
  const uint8_t* row = Row(y);
  switch (bits) {
    case 1:
      return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
      return (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
    default:
      return row[x];
  }
}

uint32_t BmpFile::Rgb(int32_t x, int32_t y) const {
  if (bits <= 8) {
    const uint32_t index = Index(x, y);
    return index < palette.size() ? palette[index] : 0;
  }
  const uint8_t* p = Row(y) + static_cast<size_t>(x) * (bits / 8);
  return (p[2] << 16) | (p[1] << 8) | p[0];
}

}  // namespace zbx
