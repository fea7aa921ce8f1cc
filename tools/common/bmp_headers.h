#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zbx {

// The two headers of an uncompressed bottom-up BMP (14-byte file header, 40-byte info header)
// as the tools write them; the colour table, if any, follows at byte 54.
struct BmpHeaders {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 0;
  uint32_t colours_used = 0;      // entries of the colour table (0: none, or all for 8 bits)
  uint32_t pixels_per_metre = 0;  // both ways
  uint32_t pixel_offset = 0;      // where the rows start
};

// Bytes of one row, padded to 4.
uint32_t BmpRowBytes(int width, int bits_per_pixel);

// Appends both headers; the rows start after them and colours_used table entries.
void PutBmpHeaders(std::vector<uint8_t>& out, const BmpHeaders& headers);

// The largest side of a picture the tools read back (base/bmp_file.h reads them).
inline constexpr int32_t kMaxToolBmpSide = 65536;

}  // namespace zbx
