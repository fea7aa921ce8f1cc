#pragma once
// Decodes a module's picture resources (BMP files with 4 or 8 bits per pixel, uncompressed)
// into pixels a host can draw, and writes such files (for the art generator).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "component/module_resource.h"

namespace zbx {

struct ModuleImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom
  std::vector<uint8_t> opaque;   // 1 where a pixel shows, 0 where it is transparent
};

// Pictures larger than this are not module art and are refused.
inline constexpr int32_t kMaxModuleImageSide = 256;

// A BMP file with 4 or 8 bits per pixel; nullopt when it is not one or is malformed. With
// `transparent_index`, pixels of that colour index are transparent.
std::optional<ModuleImage> DecodeModuleBitmap(std::span<const uint8_t> bmp,
                                              int transparent_index = -1);

// Resource (type, id) of the module at `path`, decoded (an icon's index 0 transparent).
std::optional<ModuleImage> ReadModuleImage(const std::string& path, ModuleResourceType type,
                                           uint32_t id);

// A bottom-up BMP file of 4 or 8 bits per pixel. `indices` holds one colour index per pixel,
// rows top to bottom; `palette` 0x00RRGGBB entries (16 or 256 at most).
std::vector<uint8_t> EncodeIndexedBmp(int32_t width, int32_t height, int bits,
                                      std::span<const uint32_t> palette,
                                      std::span<const uint8_t> indices);

}  // namespace zbx
