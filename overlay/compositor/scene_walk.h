#pragma once

#include <array>
#include <cstdint>

#include "overlay/compositor/overlay_scene.h"

namespace zbx {

// Objects to draw, ordered by depth; objects of equal depth keep ascending object number, so
// later objects are drawn in front.
struct DrawList {
  std::array<uint8_t, kObjectCount> ids{};
  int count = 0;
};

DrawList BuildDrawList(const std::array<OBJRecord, kObjectCount>& objects);

// The chip layer `index` shows at map cell (col, row), or -1 for none. Cells that do not exist
// (a looping axis of size 0, a map smaller than its sizes) count as empty cells, and a
// DefBGChip outside the sheet counts as no chip.
int32_t ChipAt(const BGLayer& layer, int index, int64_t col, int64_t row, int32_t def_bg_chip,
               int32_t chip_count);

// Depth band [low, high] of layer j among `depth` layers.
inline int64_t BandLow(int j) { return int64_t{j} * 65536; }
inline int64_t BandHigh(int j, int depth) {
  return j == depth - 1 ? int64_t{INT32_MAX} : BandLow(j) + 65535;
}

// Layers that can be drawn: BGDepth limited to the table's slots.
inline int EffectiveDepth(int16_t depth) {
  return depth < 0 ? 0 : (depth > kLayerSlots ? kLayerSlots : depth);
}

}  // namespace zbx
