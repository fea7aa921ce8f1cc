#include "overlay/compositor/virtual_buffer.h"

#include <new>

#include "overlay/compositor/bitmap_file.h"
#include "overlay/compositor/memory_budget.h"
#include "overlay/compositor/present.h"

namespace zbx {

ColorTable GreyRampColorTable() {
  ColorTable table;
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<uint8_t>(i);
    table[i] = RgbQuad{v, v, v, 0};
  }
  return table;
}

std::optional<PixelStore> CreatePixelStore(const VirtualBufferDescription& description) {
  if (description.width <= 0 || description.height <= 0) return std::nullopt;
  if (description.bit_count != 8 && description.bit_count != 24) return std::nullopt;
  PixelStore store;
  store.width = description.width;
  store.height = description.height;
  store.bit_count = description.bit_count;
  store.stride = BmpStride(description.width, description.bit_count);
  store.colors = description.colors;
  if (store.stride * static_cast<uint64_t>(store.height) > kMaxPixelStoreBytes) return std::nullopt;
  try {
    store.bytes.assign(store.stride * static_cast<size_t>(store.height), 0);
    // Built here, once per colour table, so that presenting allocates nothing.
    if (FastestPresentPath() == PresentPath::kPortable) PrepareColorPairs(store);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  return store;
}

}  // namespace zbx
