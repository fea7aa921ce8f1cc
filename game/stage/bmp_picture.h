#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "shell/draw/surface.h"

namespace zbx {

// An uncompressed 8- or 24-bit BMP as a surface (the screen's pictures); nullopt for anything
// else or a file too short for what its header says.
std::optional<Surface> DecodeBmpPicture(std::span<const uint8_t> bytes);

}  // namespace zbx
