#pragma once

#include <string>

namespace zbx {

// The file of the installed font that fontconfig picks for a family name ("" when none).
std::string FindFontFile(const std::string& family);

}  // namespace zbx
