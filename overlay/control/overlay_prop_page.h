#pragma once
// CQJOverlayPropPage: the control's single property page, "General". It has no fields.

#include "component/property_page.h"

namespace zbx {

class CQJOverlayPropPage final : public PropertyPageBase {
 public:
  CQJOverlayPropPage();
};

}  // namespace zbx
