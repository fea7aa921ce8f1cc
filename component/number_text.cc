#include "component/number_text.h"

namespace zbx {

std::optional<uint64_t> ParseUnsignedText(std::string_view text, size_t max_digits,
                                          uint64_t max_value) {
  uint64_t base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty() || text.size() > max_digits) return std::nullopt;
  uint64_t v = 0;
  for (char c : text) {
    uint64_t d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return std::nullopt;
    if (v > (max_value - d) / base) return std::nullopt;
    v = v * base + d;
  }
  return v;
}

}  // namespace zbx
