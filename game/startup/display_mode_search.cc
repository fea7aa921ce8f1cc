#include "game/startup/display_mode_search.h"

namespace zbx {

DisplayModeSearch SearchDisplayModes(const std::function<bool(int, DisplayMode*)>& query,
                                     int screen_width, int screen_height, int screen_bits) {
  DisplayModeSearch found;
  DisplayMode mode;
  for (int k = 0; query(k, &mode); ++k) {
    found.last_queried = mode;
    if (mode.bits != screen_bits) continue;
    if (mode.width == kDisplayWidth && mode.height == kDisplayHeight) {
      found.low_res_mode_index = k;
      found.found_low_res = true;
    }
    if (mode.width == screen_width && mode.height == screen_height) found.original_mode_index = k;
  }
  return found;
}

}  // namespace zbx
