#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zbx {

// A number as the settings store keeps it: decimal text, an optional sign, blanks around it
// allowed. nullopt for anything else (empty, letters, a fraction) or a value outside 32 bits,
// so callers fall back to the key's default instead of guessing.
std::optional<int32_t> ParseStoredNumber(std::string_view text);

}  // namespace zbx
