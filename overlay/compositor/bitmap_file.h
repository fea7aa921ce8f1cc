#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "overlay/compositor/rgb_quad.h"

namespace zbx {

// Where an accepted BMP keeps its parts inside its block. Only plain files get one: "BM", the
// 40-byte information header, no compression, rows bottom-up, 8 or 24 bits, at most 256 colours,
// and every declared row and colour-table entry inside the block.
struct BmpLayout {
  int32_t width = 0;
  int32_t height = 0;
  int bit_count = 0;
  uint32_t off_bits = 0;     // first byte of the bottom row
  uint32_t stride = 0;       // bytes per stored row, a multiple of 4
  uint32_t color_count = 0;  // entries of the colour table (0 at 24 bits)
  uint32_t clr_important = 0;
  ColorTable colors{};  // the image's own table; entries beyond color_count are black
};

// Reads the header of a BMP block; nullopt for anything the compositor cannot use safely.
std::optional<BmpLayout> ReadBmpLayout(std::span<const uint8_t> block);

// A whole BMP file held as stored on disk, used in place.
class BitmapFile {
 public:
  bool held() const { return held_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  uint32_t length() const { return static_cast<uint32_t>(bytes_.size()); }

  // Present once the block passed ReadBmpLayout (the loaders check every block they keep).
  const BmpLayout* layout() const { return layout_ ? &*layout_ : nullptr; }

  void Adopt(std::vector<uint8_t> bytes);
  void Release();
  // Parses the block; false (and no layout) if it is not a plain BMP.
  bool CheckLayout();

  // Start of image row y, counted from the image's top. Requires a layout and 0 <= y < height.
  const uint8_t* ImageRow(int32_t y) const {
    return bytes_.data() + layout_->off_bits +
           static_cast<size_t>(layout_->height - 1 - y) * layout_->stride;
  }

 private:
  std::vector<uint8_t> bytes_;
  bool held_ = false;
  std::optional<BmpLayout> layout_;
};

// Reads the whole file at path into an empty BitmapFile; false if b already holds a block or the
// file cannot be opened or read whole.
bool LoadBitmapFile(BitmapFile& b, const std::string& path);

// True when the block starts with "BM", both sides are multiples of 32 and the depth is 8 or 24.
bool ValidateChipSheet(const BitmapFile& b);

// Row size of a stored image in bytes: whole 4-byte words.
inline uint64_t BmpStride(int64_t width, int bit_count) {
  return (static_cast<uint64_t>(width) * static_cast<uint64_t>(bit_count / 8) + 3) / 4 * 4;
}

}  // namespace zbx
