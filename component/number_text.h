#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zbx {

// An unsigned number written in decimal or, after "0x", in hexadecimal: at most `max_digits`
// digits (after the prefix) and no more than `max_value`. Nothing else is accepted: no sign,
// no blanks.
std::optional<uint64_t> ParseUnsignedText(std::string_view text, size_t max_digits,
                                          uint64_t max_value);

}  // namespace zbx
