#pragma once

#include <cctype>
#include <string_view>

namespace zbx {

// The letter after a single '&' in a caption, upper-cased ("&&" is a plain '&'); 0 if none.
inline char AccessKeyOf(std::string_view caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    const auto c = static_cast<unsigned char>(caption[i + 1]);
    return c < 0x80 ? static_cast<char>(std::toupper(c)) : 0;
  }
  return 0;
}

}  // namespace zbx
