// A host hands the overlay control whatever stored state its form holds: load it, save it
// again and paint a frame with whatever scene it describes.
#include <cstdint>
#include <vector>

#include "component/site_base.h"
#include "overlay/compositor/memory_budget.h"
#include "overlay/control/overlay_control.h"

namespace {

int16_t Read16(const uint8_t* data, size_t size, size_t at) {
  return at + 2 <= size ? static_cast<int16_t>(data[at] | data[at + 1] << 8) : 0;
}

// Maps the control accepts (within its memory budget) but far larger than any scene needs cost
// milliseconds to fill and reach no code that small ones do not; inputs that would make it hold
// more than 4096 cells are skipped. Maps beyond the budget stay in: the control refuses them at
// once.
bool AsksForLargeMaps(const uint8_t* data, size_t size) {
  if (size < 16) return false;
  const size_t values = 16 + ((data[12] & 1) ? 4 : 0);
  const int depth = Read16(data, size, values + 8);
  uint64_t held = 0;
  for (int i = 0; i < depth && i < 16; ++i) {
    const size_t layer = values + 10 + static_cast<size_t>(i) * 19;
    const int64_t x = Read16(data, size, layer), y = Read16(data, size, layer + 2);
    const uint64_t cells = x > 0 && y > 0 ? static_cast<uint64_t>(x * y) : 0;
    if (held + cells <= zbx::kMaxMapCells) held += cells;
  }
  return held > (1 << 12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (AsksForLargeMaps(data, size)) return 0;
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
