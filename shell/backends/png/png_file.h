#pragma once

#include <cstdint>
#include <string>

namespace zbx {

// Writes a 32-bit image (0x00RRGGBB per pixel, rows top-down, pitch in pixels) as a PNG file.
// Returns false with a message in *error when the file cannot be written.
bool WritePngFile(const std::string& path, int width, int height, const uint32_t* pixels,
                  int pitch_pixels, std::string* error = nullptr);

}  // namespace zbx
