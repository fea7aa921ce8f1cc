#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zbx {

// Where and why a text could not be converted.
struct EncodingError {
  size_t offset = 0;  // byte offset in the input of the first byte that failed
  std::string message;
};

// Shift-JIS as the question-set files use it (code page 932) to UTF-8. Fails on a byte sequence
// that is not Shift-JIS, including one cut off at the end.
std::optional<std::string> ShiftJisToUtf8(std::string_view sjis, EncodingError* error = nullptr);

// UTF-8 to Shift-JIS (code page 932). Fails on bad UTF-8 and on characters Shift-JIS lacks.
std::optional<std::string> Utf8ToShiftJis(std::string_view utf8, EncodingError* error = nullptr);

// The width of a UTF-8 text in fixed-pitch display cells: its length in Shift-JIS bytes, so a
// half-width character takes one cell and a full-width one two. Fails as Utf8ToShiftJis does.
std::optional<size_t> ShiftJisWidth(std::string_view utf8, EncodingError* error = nullptr);
// The same for one character (a code point): 1 or 2; nothing when Shift-JIS lacks it.
std::optional<size_t> ShiftJisWidth(char32_t c);

}  // namespace zbx
