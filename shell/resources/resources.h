#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zbx {

// The resource type of pictures (Platform::Bitmap); programs name their other types.
inline constexpr std::string_view kBitmapResource = "BITMAP";

// The bytes of resource `id` of `type` (type names ignore ASCII case), embedded in the program
// at build time by zbx_embed_resources; nullopt when the program has no such resource. The
// bytes live as long as the program.
std::optional<std::span<const uint8_t>> FindResource(std::string_view type, int id);

}  // namespace zbx
