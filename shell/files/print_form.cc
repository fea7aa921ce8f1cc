/*
 * Puts a blank where std::to_string writes no minus sign, so 5 gives " 5 ".
 */
#include "shell/files/print_form.h"

namespace zbx {

std::string FormatPrintNumber(int64_t value) {
  std::string digits = std::to_string(value);
  return (value < 0 ? "" : " ") + digits + " ";
}

}  // namespace zbx
