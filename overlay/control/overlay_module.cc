#include "overlay/control/overlay_module.h"

#include <new>

#include "component/version_resource.h"
#include "overlay/control/overlay_control.h"
#include "overlay/control/overlay_ids.h"
#include "overlay/control/overlay_prop_page.h"

namespace zbx {

namespace {

// The module's version resource, read back by the Version property and by hosts.
ZBX_VERSION_RESOURCE kVersionResource[] =
    "ZBXVERS1\0"
    "\\StringFileInfo\\040904B0\\CompanyName\0"
    "Zubrix\0"
    "\\StringFileInfo\\040904B0\\FileDescription\0"
    "QJOverl3 OLE Control Module\0"
    "\\StringFileInfo\\040904B0\\FileVersion\0"
    "1, 0, 3, 1\0"
    "\\StringFileInfo\\040904B0\\InternalName\0"
    "QJOVERL3\0"
    "\\StringFileInfo\\040904B0\\OriginalFilename\0"
    "qjoverl3.so\0"
    "\\StringFileInfo\\040904B0\\ProductName\0"
    "QJOverl3 OLE Control Module\0"
    "\\StringFileInfo\\040904B0\\ProductVersion\0"
    "1, 0, 0, 1\0"
    "\\StringFileInfo\\040904B0\\OLESelfRegister\0"
    "\0";

// Recompose on resize, no linking inside, inside-out, activate when visible, client site first.
constexpr uint32_t kControlMiscStatus = 0x20191;

ZbxUnknown* CreateControl() {
  return static_cast<ZbxControl*>(new (std::nothrow) CQJOverlayCtrl());
}
ZbxUnknown* CreatePropPage() { return new (std::nothrow) CQJOverlayPropPage(); }

constexpr ZbxGuid kPages[] = {overlay::kPropPageClassId};

const ClassInfo kClasses[] = {
    {overlay::kControlClassId, "QJOVERL3.QJOverlayCtrl.1", "QJOverlay Control", kControlMiscStatus,
     false, 1, true, kPages, &CreateControl},
    {overlay::kPropPageClassId,
     "QJOVERL3.QJOverlayPropPage.1",
     "QJOverlay Property Page",
     0,
     false,
     0,
     false,
     {},
     &CreatePropPage},
};

const ModuleInfo kModule = {
    {overlay::kTypeLibId, "QJOVERL3Lib", "QJOverl3 OLE Control module", 1, 0}, kClasses};

}  // namespace

const ClassInfo& OverlayControlClass() { return kClasses[0]; }
const ClassInfo& OverlayPropPageClass() { return kClasses[1]; }
const ModuleInfo& ThisModule() { return kModule; }

}  // namespace zbx
