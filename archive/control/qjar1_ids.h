#pragma once

#include "component/abi.h"

namespace zbx {

// Identifiers of the archive module's type library and classes; a host that stores the
// control's state records kClsidQJAr1Ctrl beside it.
extern const ZbxGuid kLibidQJAr1;
extern const ZbxGuid kClsidQJAr1Ctrl;
extern const ZbxGuid kClsidQJAr1PropPage;

inline constexpr char kQJAr1CtrlProgId[] = "QJAR1.QJAr1Ctrl.1";
inline constexpr char kQJAr1PropPageProgId[] = "QJAR1.QJAr1PropPage.1";

}  // namespace zbx
