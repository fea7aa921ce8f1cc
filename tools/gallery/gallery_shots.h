#pragma once

#include <string>

namespace zbx {

// Runs the gallery headless and writes one PNG per view into dir. Returns an exit status.
int WriteGalleryShots(const std::string& dir);

}  // namespace zbx
