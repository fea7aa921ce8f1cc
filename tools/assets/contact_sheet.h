#pragma once

#include <string>
#include <vector>

#include "tools/assets/asset_set.h"

namespace zbx::assets {

// A PNG overview: every picture at twice its size on a checkerboard (transparent pixels show
// the board), every sound as a waveform. Returns false with a message when writing fails.
bool WriteContactSheet(const std::vector<AssetFile>& files, const std::string& path,
                       std::string* error);

}  // namespace zbx::assets
