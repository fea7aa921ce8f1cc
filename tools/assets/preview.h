#pragma once

#include <string>
#include <vector>

#include "tools/assets/asset_set.h"

namespace zbx::assets {

// Mock-ups of the play field and the opening screen built from the generated files, to judge the
// art where it will be seen. Returns false with a message when writing fails.
bool WritePreview(const std::vector<AssetFile>& files, const std::string& path, std::string* error);

}  // namespace zbx::assets
