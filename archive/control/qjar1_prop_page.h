#pragma once

#include "component/property_page.h"

namespace zbx {

// The "General" page: no fields; the archive is edited in its own dialog.
class CQJAr1PropPage final : public PropertyPageBase {
 public:
  static ZbxUnknown* Create();

 private:
  CQJAr1PropPage();
};

}  // namespace zbx
