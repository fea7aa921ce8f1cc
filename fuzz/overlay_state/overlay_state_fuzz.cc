// A host hands the overlay control whatever stored state its form holds: load it, save it
// again and paint a frame with whatever scene it describes.
#include <cstdint>
#include <vector>

#include "component/site_base.h"
#include "overlay/control/overlay_control.h"

namespace {

int16_t Read16(const uint8_t* data, size_t size, size_t at) {
  return at + 2 <= size ? static_cast<int16_t>(data[at] | data[at + 1] << 8) : 0;
}

// A stored map may legitimately ask for up to 32767 x 32767 cells (2 GB), which the control
// tries to allocate; such inputs only measure the machine's memory, so they are skipped.
bool AsksForHugeMaps(const uint8_t* data, size_t size) {
  if (size < 16) return false;
  const size_t values = 16 + ((data[12] & 1) ? 4 : 0);
  const int depth = Read16(data, size, values + 8);
  for (int i = 0; i < depth && i < 64; ++i) {
    const size_t layer = values + 10 + static_cast<size_t>(i) * 19;
    const int64_t x = Read16(data, size, layer), y = Read16(data, size, layer + 2);
    if (x > 0 && y > 0 && x * y > (1 << 22)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (AsksForHugeMaps(data, size)) return 0;
  zbx::SiteBase site;
  auto* control = new zbx::CQJOverlayCtrl();
  control->SetSite(&site);
  uint32_t used = 0;
  control->Load(data, static_cast<uint32_t>(size), &used);
  if (used > size) __builtin_trap();
  uint8_t* saved = nullptr;
  uint32_t saved_size = 0;
  control->Save(&saved, &saved_size, 1);
  ZbxFree(saved);
  std::vector<uint32_t> pixels(64 * 48);
  const ZbxSurface surface{pixels.data(), 64, 48, 64};
  const ZbxRect view{0, 0, 64, 48};
  control->Draw(&surface, &view);
  control->SetSite(nullptr);
  control->Release();
  return 0;
}
