#pragma once

#include <string>
#include <string_view>

namespace zbx {

// UTF-8 to Shift-JIS (code page 932, through iconv). False when a character has no encoding.
bool Utf8ToShiftJis(std::string_view utf8, std::string* sjis);
// Shift-JIS (code page 932) back to UTF-8. False on bytes that are not valid Shift-JIS.
bool ShiftJisToUtf8(std::string_view sjis, std::string* utf8);

// Display cells of one character in the fixed-pitch font: its Shift-JIS byte count
// (1 for half-width, 2 for full-width). 0 when the character has no Shift-JIS form.
int CellWidth(char32_t c);
// Sum of CellWidth over the text; -1 when any character has no Shift-JIS form.
int CellWidth(std::u32string_view text);

}  // namespace zbx
