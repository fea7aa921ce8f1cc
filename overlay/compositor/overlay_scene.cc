#include "overlay/compositor/overlay_scene.h"

#include "overlay/compositor/memory_budget.h"

#include <new>

namespace zbx {

OverlayScene::OverlayScene(DefaultTransparentCaches* caches) : caches_(caches) {
  layers[0].emplace();
}

int32_t OverlayScene::ChipCount() const {
  const BmpLayout* layout = bg_bitmap.layout();
  if (layout == nullptr) return 0;
  return (layout->height / kChipSize) * (layout->width / kChipSize);
}

OverlayError OverlayScene::RecreateVirtualBuffer() {
  if (ColorBitsOfVirtualBuffer != 8 && ColorBitsOfVirtualBuffer != 24) {
    return OverlayError::kInvalidColorFormat;
  }
  VirtualBufferDescription& description = virtual_buffer.description;
  description.width = xVirtualBuffer;
  description.height = yVirtualBuffer;
  description.bit_count = ColorBitsOfVirtualBuffer;
  virtual_buffer.store.reset();
  virtual_buffer.store = CreatePixelStore(description);
  return virtual_buffer.store ? OverlayError::kNone : OverlayError::kIllegalFunctionCall;
}

bool OverlayScene::SetLayerCount(int count) {
  if (count < 0 || count > kLayerSlots) return false;
  BGDepth = static_cast<int16_t>(count);
  bool ok = true;
  for (int i = 0; i < kLayerSlots; ++i) {
    if (i >= count) {
      layers[i].reset();
    } else if (!layers[i]) {
      try {
        layers[i].emplace();
      } catch (const std::bad_alloc&) {
        ok = false;
      }
    }
  }
  return ok;
}

bool OverlayScene::ResizeLayer(int layer, int x_size, int y_size) {
  if (layer < 0 || layer >= kLayerSlots || !layers[layer]) return false;
  BGLayer& l = *layers[layer];
  l.map = {};
  l.xBGSize = static_cast<int16_t>(x_size);
  l.yBGSize = static_cast<int16_t>(y_size);
  // A negative side describes no map at all; the layer is left without one.
  if (l.xBGSize < 0 || l.yBGSize < 0) return false;
  uint64_t cells = static_cast<uint64_t>(l.xBGSize) * static_cast<uint64_t>(l.yBGSize);
  for (const std::optional<BGLayer>& other : layers)
    if (other && &*other != &l) cells += other->map.size();
  if (cells > kMaxMapCells) return false;
  try {
    l.map.assign(static_cast<size_t>(l.xBGSize) * static_cast<size_t>(l.yBGSize), -1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace zbx
