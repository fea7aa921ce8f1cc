#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "shell/draw/surface.h"

namespace zbx {

// An uncompressed BMP (8-bit with its colour table, 24- or 32-bit; bottom-up or top-down) as
// a surface. nullopt for anything else or for a file shorter than its header says.
std::optional<Surface> DecodeBmpPicture(std::span<const uint8_t> bytes);

// Program resource BITMAP `id` as a surface; an empty surface when it is missing or broken.
Surface LoadResourcePicture(int id);

}  // namespace zbx
