#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "shell/draw/surface.h"

namespace zbx {

// A Windows bitmap file (uncompressed 1, 4, 8, 24 or 32 bits per pixel, bottom-up or
// top-down) as a surface: the program's pictures and whatever else the platform shows.
// Anything else, or a file whose sizes do not add up, gives nothing and a reason in *error.
std::optional<Surface> DecodeBmp(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace zbx
