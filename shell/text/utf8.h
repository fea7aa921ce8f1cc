#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zbx {

// UTF-8 <-> code points. Invalid bytes decode as U+FFFD so a bad file is reported, never overread.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
std::string EncodeUtf8(char32_t c);

// Bytes of the sequence a lead byte starts (1 to 4); a byte that starts none counts as one, so
// a walk over bad text still moves on.
size_t Utf8SequenceLength(char lead);

// Characters in `text`: every byte that is not a continuation byte starts one.
size_t CountUtf8Chars(std::string_view text);
// Removes the last character of `text` with all its bytes (nothing when it is empty).
void DropLastUtf8Char(std::string& text);

}  // namespace zbx
