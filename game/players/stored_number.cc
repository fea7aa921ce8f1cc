#include "game/players/stored_number.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace zbx {

std::optional<int32_t> ParseStoredNumber(std::string_view text) {
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(value);
}

int32_t HoldStoredNumber(std::string_view text, const StoredNumberRule& rule) {
  const std::optional<int32_t> value = ParseStoredNumber(text);
  if (!value) return rule.default_value;
  if (rule.default_when_out_of_range && (*value < rule.min || *value > rule.max))
    return rule.default_value;
  return std::clamp(*value, rule.min, rule.max);
}

}  // namespace zbx
