// The archive module: its type library, its two classes and its version resource.
#include "archive/control/qjar1_class.h"
#include "archive/control/qjar1_ctrl.h"
#include "archive/control/qjar1_ids.h"
#include "archive/control/qjar1_prop_page.h"
#include "component/version_resource.h"

ZBX_VERSION_RESOURCE kQJAr1Version[] =
    "ZBXVERS1\0"
    "\\StringFileInfo\\040904B0\\FileDescription\0QJAr1 OLE Control Module\0"
    "\\StringFileInfo\\040904B0\\FileVersion\0"
    "1, 0, 0, 2\0"
    "\\StringFileInfo\\040904B0\\InternalName\0QJAR1\0"
    "\\StringFileInfo\\040904B0\\OriginalFilename\0QJAR1.OCX\0"
    "\\StringFileInfo\\040904B0\\ProductName\0QJAr1 OLE Control Module\0"
    "\\StringFileInfo\\040904B0\\ProductVersion\0"
    "1, 0, 0, 1\0"
    "\\StringFileInfo\\040904B0\\OLESelfRegister\0\0";

namespace zbx {
namespace {

const ZbxGuid kControlPages[] = {kClsidQJAr1PropPage};

const ClassInfo kClasses[] = {
    {kClsidQJAr1Ctrl, kQJAr1CtrlProgId, "QJAr1 Control", CQJAr1Ctrl::kMiscStatus, false, 1, true,
     kControlPages, &CQJAr1Ctrl::Create},
    {kClsidQJAr1PropPage,
     kQJAr1PropPageProgId,
     "QJAr1 Property Page",
     0,
     false,
     0,
     false,
     {},
     &CQJAr1PropPage::Create},
};

const ModuleInfo kModule = {
    {kLibidQJAr1, "QJAR1Lib", "QJAr1 OLE Control module", 1, 0},
    kClasses,
};

}  // namespace

const ModuleInfo& ThisModule() { return kModule; }
const ClassInfo& QJAr1CtrlClass() { return kClasses[0]; }
const ClassInfo& QJAr1PropPageClass() { return kClasses[1]; }

}  // namespace zbx
