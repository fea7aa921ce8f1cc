#include "overlay/compositor/scene_walk.h"

namespace zbx {
namespace {

// Negative indices wrap as unsigned 32-bit values, which repeats seamlessly for power-of-two
// sizes; a size of 0 or less has no cells.
int64_t Wrap(int64_t i, int64_t size) {
  if (size <= 0) return -1;
  if (i >= 0) return i % size;
  return static_cast<uint32_t>(static_cast<int32_t>(i)) % static_cast<uint32_t>(size);
}

int32_t Cell(const BGLayer& layer, int64_t x, int64_t y) {
  if (x < 0 || y < 0) return -1;
  const uint64_t at = static_cast<uint64_t>(x) + static_cast<uint64_t>(layer.xBGSize) * y;
  return at < layer.map.size() ? layer.map[at] : -1;
}

}  // namespace

DrawList BuildDrawList(const std::array<OBJRecord, kObjectCount>& objects) {
  DrawList list;
  for (int i = 0; i < kObjectCount; ++i) {
    if (objects[i].idxOBJBitmap < 0) continue;
    // Insertion keeps equal depths in ascending object number.
    int at = list.count++;
    while (at > 0 && objects[list.ids[at - 1]].zOBJPos > objects[i].zOBJPos) {
      list.ids[at] = list.ids[at - 1];
      --at;
    }
    list.ids[at] = static_cast<uint8_t>(i);
  }
  return list;
}

int32_t ChipAt(const BGLayer& layer, int index, int64_t col, int64_t row, int32_t def_bg_chip,
               int32_t chip_count) {
  const int64_t xs = layer.xBGSize;
  const int64_t ys = layer.yBGSize;
  const bool col_inside = 0 <= col && col < xs;
  const bool row_inside = 0 <= row && row < ys;
  int32_t c = index == 0 ? def_bg_chip : -1;
  if (col_inside) {
    if (row_inside) {
      c = Cell(layer, col, row);
    } else if (layer.bLoopY) {
      c = Cell(layer, col, Wrap(row, ys));
    }
  } else if (layer.bLoopX && (row_inside || layer.bLoopY)) {
    c = Cell(layer, Wrap(col, xs), Wrap(row, ys));
  }
  if (index == 0 && c < 0) c = def_bg_chip;
  if (c >= chip_count) c = index == 0 ? def_bg_chip : -1;
  return c < chip_count ? c : -1;
}

}  // namespace zbx
