// The four exported entry points of a control module. Everything else in a module stays
// hidden (visibility and version script), so these are its whole outside.
#include "component/abi.h"
#include "component/module.h"

#define ZBX_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

ZBX_MODULE_EXPORT ZbxStatus DllRegisterServer() { return zbx::ModuleRegisterServer(); }

ZBX_MODULE_EXPORT ZbxStatus DllUnregisterServer() { return zbx::ModuleUnregisterServer(); }

ZBX_MODULE_EXPORT ZbxStatus DllGetClassObject(const ZbxGuid* clsid, const ZbxGuid* iid,
                                              void** out) {
  return zbx::ModuleGetClassObject(clsid, iid, out);
}

ZBX_MODULE_EXPORT ZbxStatus DllCanUnloadNow() { return zbx::ModuleCanUnloadNow(); }
