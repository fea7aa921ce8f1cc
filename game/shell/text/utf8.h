#pragma once

#include <string>
#include <string_view>

namespace zbx {

// UTF-8 <-> code points. Invalid bytes decode as U+FFFD so a bad file is reported, never overread.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
std::string EncodeUtf8(char32_t c);

}  // namespace zbx
