#pragma once

#include <string>

namespace zbx::assets {

// The help file ZBRX32.HLP: UTF-8; "# " starts a heading, a blank line ends a paragraph.
std::string HelpText();

}  // namespace zbx::assets
