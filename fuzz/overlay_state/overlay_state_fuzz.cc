// A host hands the overlay control whatever stored state its form holds: load it, save it
// again and paint a frame with whatever scene it describes.
#include <cstdint>
#include <vector>

#include "component/site_base.h"
#include "overlay/control/overlay_control.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
