#pragma once

#include <string>

namespace zbx {

// The file of the font for a family name ("" when none): the installed one fontconfig picks, or,
// in the browser build, which brings its own fonts, the one of bundled_font_file.cc.
std::string FindFontFile(const std::string& family);

}  // namespace zbx
