#pragma once

#include <cstdint>
#include <string>

namespace zbx {

// A number as the classic print statement writes it: a blank for zero or more, a minus sign
// for a negative value, the decimal digits, then one trailing blank (0 gives " 0 ").
std::string FormatPrintNumber(int64_t value);

}  // namespace zbx
