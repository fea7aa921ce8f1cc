#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zbx {

// A number as the game stores it: decimal digits, a minus sign before negative ones, nothing
// else (no blanks, no plus sign, no fraction). nullopt for any other text or a value outside
// 32 bits, so callers fall back to the key's default instead of guessing.
std::optional<int32_t> ParseStoredNumber(std::string_view text);

// The values a stored number may take where the game uses it.
struct StoredNumberRule {
  int32_t default_value;  // for an absent or unreadable value
  int32_t min;
  int32_t max;
  // Out of range: the default (a value that names something, such as a grade) instead of the
  // nearest bound (a count or an interval).
  bool default_when_out_of_range = false;
};

// The stored text read under `rule`: the number held to [min, max], or the default.
int32_t HoldStoredNumber(std::string_view text, const StoredNumberRule& rule);

}  // namespace zbx
