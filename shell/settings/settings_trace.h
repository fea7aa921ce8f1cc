#pragma once

#include <string>
#include <string_view>

namespace zbx {

// The transcript line of one settings write: setting SECTION KEY "VALUE", with backslash,
// double quote, CR and LF in the value escaped C-style so that one write stays one line.
std::string SettingTraceLine(std::string_view section, std::string_view key,
                             std::string_view value);

}  // namespace zbx
