#include "archive/control/qjar1_about_box.h"

#include "component/dialog_template.h"

namespace zbx {

void ShowQJAr1AboutBox(ZbxSite* site) {
  if (site == nullptr) return;
  DialogTemplate about("About QJAr1 Control", 260, 55, "MS Sans Serif", 8);
  about.Add(kZbxItemIcon, -1, "1", 10, 10, 20, 20)
      .Add(kZbxItemLabel, -1, "QJAr1 Control, Version 1.0", 40, 10, 170, 8)
      .Add(kZbxItemDefaultButton, kZbxIdOk, "OK", 221, 7, 32, 14);
  DialogHandler handler(nullptr, nullptr);
  int32_t result = 0;
  site->RunDialog(about.get(), &handler, &result);
}

}  // namespace zbx
