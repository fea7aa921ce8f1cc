#pragma once

#include <string>
#include <string_view>

namespace zbx {

// The transcript line of one settings write: setting SECTION KEY "VALUE", escaped as the
// transcript escapes text (transcript_quote.h) so that one write stays one line.
std::string SettingTraceLine(std::string_view section, std::string_view key,
                             std::string_view value);

}  // namespace zbx
