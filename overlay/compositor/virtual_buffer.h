#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "overlay/compositor/rgb_quad.h"

namespace zbx {

// The grey ramp a new control starts with: entry i is (i, i, i).
ColorTable GreyRampColorTable();

// What the next pixel store is made from.
struct VirtualBufferDescription {
  int32_t width = 640;
  int32_t height = 480;
  int32_t bit_count = 8;
  ColorTable colors = GreyRampColorTable();
  uint32_t colors_used = 256;
  uint32_t colors_important = 0;
};

// The composed picture: rows of whole 4-byte words, stored bottom-up, 8 or 24 bits per pixel.
// It keeps the colour table it was made with; an 8-bit store is shown through it.
struct PixelStore {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bit_count = 8;
  size_t stride = 0;
  ColorTable colors{};
  std::vector<uint8_t> bytes;
  // Both colours of every pair of indices, made from `colors` for the portable present path
  // (PrepareColorPairs); empty where another path is used. The colours never change after the
  // store is made: a new colour table means a new store.
  std::vector<uint64_t> color_pairs;

  // Start of buffer row y (0 = top).
  uint8_t* Row(int32_t y) { return bytes.data() + static_cast<size_t>(height - 1 - y) * stride; }
  const uint8_t* Row(int32_t y) const {
    return bytes.data() + static_cast<size_t>(height - 1 - y) * stride;
  }
};

// Makes a store of the described size and depth, every byte 0; nullopt when the size is not
// positive or the memory cannot be had.
std::optional<PixelStore> CreatePixelStore(const VirtualBufferDescription& description);

struct VirtualBuffer {
  VirtualBufferDescription description;
  std::optional<PixelStore> store;  // absent until the first successful re-creation
};

}  // namespace zbx
