#pragma once

#include <cstdint>
#include <functional>

#include "shell/display/display_mode.h"

namespace zbx {

struct DisplayModeSearch {
  int32_t original_mode_index = 0;  // the mode of the start-up size and depth
  int32_t low_res_mode_index = 0;   // 640 x 480 at the start-up depth
  bool found_low_res = false;
  DisplayMode last_queried;  // the record of the last mode enumerated
};

// Enumerates modes 0, 1, … until the query fails and picks, at the start-up depth, the
// 640 x 480 mode and the mode of the start-up size. The last match wins (with several refresh
// rates the desktop lists the same size more than once).
DisplayModeSearch SearchDisplayModes(const std::function<bool(int, DisplayMode*)>& query,
                                     int screen_width, int screen_height, int screen_bits);

}  // namespace zbx
