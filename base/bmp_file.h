#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zbx {

// An uncompressed Windows bitmap file, read in place: its sizes, depth, colour table and rows.
// Every reader of BMP files but the compositor's (whose rules are the control's own) starts
// here and adds its own rules: depths it takes, largest sides, what an index past the table means.
struct BmpFile {
  int32_t width = 0;
  int32_t height = 0;  // always positive; top_down says how the rows are stored
  int bits = 0;        // 1, 4, 8, 24 or 32
  int planes = 1;
  uint32_t header_size = 0;  // 12 (core header) or 40 and more (info header)
  uint32_t colors_used = 0;  // as the header says (0: as many as the depth has)
  bool top_down = false;
  std::vector<uint32_t> palette;  // 0x00RRGGBB; depths up to 8 only
  std::span<const uint8_t> rows;  // height rows of `stride` bytes, as stored
  size_t stride = 0;

  // The colour index of pixel (x, y), y counted from the top (depths up to 8).
  uint32_t Index(int32_t x, int32_t y) const;
  // The colour of pixel (x, y): through the table for depths up to 8 (black for an index
  // past its end), else the stored blue, green and red.
  uint32_t Rgb(int32_t x, int32_t y) const;

 private:
  const uint8_t* Row(int32_t y) const;
};

// The largest side ReadBmpFile takes unless told otherwise.
inline constexpr int32_t kMaxBmpSide = 16384;

// Reads the headers and the colour table and finds the rows. Refuses (nullopt, with a reason
// in *error) what is not a bitmap, compressed data (but 16/32-bit bit fields), depths other
// than 1/4/8/24/32, sides of 0 or beyond `max_side`, and a table or rows past the end.
std::optional<BmpFile> ReadBmpFile(std::span<const uint8_t> bytes, std::string* error = nullptr,
                                   int32_t max_side = kMaxBmpSide);

}  // namespace zbx
