#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zbx::testing {

// The archive control's stored state (stream form) holding the given files under their names,
// as a designer's form would store it.
std::vector<uint8_t> ArchiveState(const std::vector<std::pair<std::string, std::string>>& files);

// The play screen's five bitmaps from the generated assets.
std::vector<uint8_t> PlayArchiveState();

}  // namespace zbx::testing
