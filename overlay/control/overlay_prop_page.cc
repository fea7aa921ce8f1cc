#include "overlay/control/overlay_prop_page.h"

#include <memory>
#include <string>

#include "overlay/control/overlay_strings.h"

namespace zbx {

namespace {

std::unique_ptr<DialogTemplate> GeneralPage() {
  auto page = std::make_unique<DialogTemplate>(
      std::string(overlay::LoadString(overlay::kIdsPropPageCaption)), 250, 62, "MS Sans Serif", 8,
      0);
  page->Add(kZbxItemLabel, -1, "This control has no properties to set on this page.", 7, 25, 236,
            8);
  return page;
}

}  // namespace

CQJOverlayPropPage::CQJOverlayPropPage() : PropertyPageBase(GeneralPage()) {}

}  // namespace zbx
