#include "overlay/compositor/bitmap_file.h"

#include "overlay/compositor/memory_budget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

namespace zbx {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr size_t kColorTableOffset = kFileHeaderSize + kInfoHeaderSize;

uint32_t Get32(std::span<const uint8_t> b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint16_t Get16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

bool StartsWithBM(std::span<const uint8_t> b) {
  return b.size() >= 2 && b[0] == 'B' && b[1] == 'M';
}

}  // namespace

std::optional<BmpLayout> ReadBmpLayout(std::span<const uint8_t> block) {
  if (!StartsWithBM(block) || block.size() < kColorTableOffset) return std::nullopt;
  if (Get32(block, 14) != kInfoHeaderSize || Get32(block, 30) != 0) return std::nullopt;
  BmpLayout layout;
  layout.width = static_cast<int32_t>(Get32(block, 18));
  layout.height = static_cast<int32_t>(Get32(block, 22));
  layout.bit_count = Get16(block, 28);
  layout.off_bits = Get32(block, 10);
  layout.clr_important = Get32(block, 50);
  // A negative height is a top-down image; negative widths describe nothing.
  if (layout.width < 0 || layout.height < 0) return std::nullopt;
  if (layout.bit_count != 8 && layout.bit_count != 24) return std::nullopt;
  const uint32_t clr_used = Get32(block, 46);
  if (clr_used > 256) return std::nullopt;
  if (layout.bit_count == 8) {
    layout.color_count = clr_used == 0 ? 256 : clr_used;
    if (kColorTableOffset + 4ull * layout.color_count > block.size()) return std::nullopt;
    for (uint32_t i = 0; i < layout.color_count; ++i) {
      const size_t at = kColorTableOffset + 4 * i;
      layout.colors[i] = RgbQuad{block[at], block[at + 1], block[at + 2], block[at + 3]};
    }
  }
  const uint64_t stride = BmpStride(layout.width, layout.bit_count);
  if (stride > UINT32_MAX) return std::nullopt;
  layout.stride = static_cast<uint32_t>(stride);
  const uint64_t rows_end =
      uint64_t{layout.off_bits} + stride * static_cast<uint64_t>(layout.height);
  if (rows_end > block.size()) return std::nullopt;
  return layout;
}

void BitmapFile::Adopt(std::vector<uint8_t> bytes) {
  bytes_ = std::move(bytes);
  held_ = true;
  layout_.reset();
}

void BitmapFile::Release() {
  bytes_ = {};
  held_ = false;
  layout_.reset();
}

bool BitmapFile::CheckLayout() {
  layout_ = held_ ? ReadBmpLayout(bytes_) : std::nullopt;
  return layout_.has_value();
}

bool LoadBitmapFile(BitmapFile& b, const std::string& path) {
  if (b.held()) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = false;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
      static_cast<uint64_t>(st.st_size) <= kMaxBitmapBytes) {
    try {
      std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
      size_t got = 0;
      while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
      }
      if (got == bytes.size()) {
        b.Adopt(std::move(bytes));
        ok = true;
      }
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  ::close(fd);
  return ok;
}

bool ValidateChipSheet(const BitmapFile& b) {
  const std::span<const uint8_t> block(b.bytes());
  if (!b.held() || !StartsWithBM(block) || block.size() < 30) return false;
  const auto width = static_cast<int32_t>(Get32(block, 18));
  const auto height = static_cast<int32_t>(Get32(block, 22));
  const uint16_t bit_count = Get16(block, 28);
  return width % 32 == 0 && height % 32 == 0 && (bit_count == 8 || bit_count == 24);
}

}  // namespace zbx
