#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zbx {

// Splits text into items by the rules of sequential text input: an item ends at a comma or a
// line end; blanks around it are dropped; an item in double quotes runs to the closing quote
// and may hold commas. The tools use it to read back what they write and to count entries.
std::vector<std::string> ReadClassicItems(std::string_view text);

}  // namespace zbx
