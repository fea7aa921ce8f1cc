#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "shell/draw/surface.h"

namespace zbx {

// Decodes a Windows bitmap file (uncompressed 1, 4, 8, 24 or 32 bits per pixel, bottom-up or
// top-down) into a Surface. Anything else, or a file whose sizes do not add up, gives nothing
// and a reason in *error.
std::optional<Surface> DecodeBmp(const uint8_t* data, size_t size, std::string* error = nullptr);

}  // namespace zbx
