/*
 * Turns bitmap file bytes into a surface: ReadBmpFile parses them or gives the reason for refusal,
 * then the pixels are copied one by one.
 */
#include "shell/draw/bmp_decode.h"

#include "base/bmp_file.h"

namespace zbx {

std::optional<Surface> DecodeBmp(std::span<const uint8_t> bytes, std::string* error) {
  const std::optional<BmpFile> file = ReadBmpFile(bytes, error);
  if (!file) return std::nullopt;
  Surface out(file->width, file->height);
  for (int32_t y = 0; y < file->height; ++y) {
    uint32_t* row = out.Row(y);
    for (int32_t x = 0; x < file->width; ++x) row[x] = file->Rgb(x, y);
  }
  return out;
}

}  // namespace zbx
