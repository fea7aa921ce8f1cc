#include "component/module.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>

#include "component/guid.h"
#include "component/registry.h"
#include "component/status.h"

namespace zbx {

namespace {

std::atomic<int32_t> g_objects{0};
std::atomic<int32_t> g_locks{0};

class ClassFactory final : public ZbxClassFactory {
 public:
  explicit ClassFactory(const ClassInfo& info) : info_(info) {}

  ZbxStatus QueryInterface(const ZbxGuid* iid, void** out) override {
    if (out == nullptr) return kStatusPointer;
    *out = nullptr;
    if (iid == nullptr || (*iid != kIidUnknown && *iid != kIidClassFactory)) {
      return kStatusNoInterface;
    }
    AddRef();
    *out = static_cast<ZbxClassFactory*>(this);
    return kZbxOk;
  }
  uint32_t AddRef() override { return life_.AddRef(); }
  uint32_t Release() override {
    const uint32_t refs = life_.Release();
    if (refs == 0) delete this;
    return refs;
  }
  ZbxStatus CreateInstance(ZbxUnknown* outer, const ZbxGuid* iid, void** out) override {
    if (out == nullptr) return kStatusPointer;
    *out = nullptr;
    if (outer != nullptr) return kStatusNoAggregation;
    ZbxUnknown* object = info_.create();
    if (object == nullptr) return kStatusOutOfMemory;
    const ZbxStatus status = object->QueryInterface(iid, out);
    object->Release();
    return status;
  }
  ZbxStatus LockServer(int32_t lock) override {
    lock ? ++g_locks : --g_locks;
    return kZbxOk;
  }

 private:
  const ClassInfo& info_;
  ObjectLife life_;
};

ClassRecord MakeClassRecord(const ClassInfo& info, const TypeLibInfo& typelib,
                            const std::string& path) {
  ClassRecord record;
  record.clsid = info.clsid;
  record.prog_id = info.prog_id;
  record.type_name = info.type_name;
  record.module_path = path;
  record.misc_status = info.misc_status;
  record.threading = "Apartment";
  record.insertable = info.insertable;
  record.toolbox_bitmap = info.toolbox_bitmap;
  if (info.uses_typelib) {
    record.typelib = typelib.libid;
    record.typelib_major = typelib.major;
    record.typelib_minor = typelib.minor;
  }
  record.pages.assign(info.pages.begin(), info.pages.end());
  return record;
}

}  // namespace

std::string ThisModulePath() {
#ifdef ZBX_LINKED_MODULE_PATH
  // Linked into the program (linked_module.h): known by the path the program links it under.
  return ZBX_LINKED_MODULE_PATH;
#endif
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ThisModulePath), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  std::error_code ec;
  const auto path = std::filesystem::canonical(info.dli_fname, ec);
  return ec ? std::string(info.dli_fname) : path.string();
}

const ClassInfo* FindModuleClass(const ZbxGuid& clsid) {
  for (const ClassInfo& info : ThisModule().classes) {
    if (info.clsid == clsid) return &info;
  }
  return nullptr;
}

ZbxUnknown* CreateModuleObject(const ZbxGuid& clsid) {
  const ClassInfo* info = FindModuleClass(clsid);
  return info != nullptr ? info->create() : nullptr;
}

void ModuleObjectCreated() { ++g_objects; }
void ModuleObjectDestroyed() { --g_objects; }
int32_t ModuleObjectCount() { return g_objects; }

ZbxStatus ModuleRegisterServer() {
  const ModuleInfo& module = ThisModule();
  const ClassRegistry registry = ClassRegistry::ForUser();
  const std::string path = ThisModulePath();
  TypeLibRecord typelib{module.typelib.libid, module.typelib.name,  module.typelib.help,
                        module.typelib.major, module.typelib.minor, path};
  if (path.empty() || !registry.WriteTypeLib(typelib)) return kStatusTypeLibRegistration;
  for (const ClassInfo& info : module.classes) {
    if (!registry.WriteClass(MakeClassRecord(info, module.typelib, path))) {
      return kStatusClassRegistration;
    }
  }
  return kZbxOk;
}

ZbxStatus ModuleUnregisterServer() {
  const ModuleInfo& module = ThisModule();
  const ClassRegistry registry = ClassRegistry::ForUser();
  if (!registry.RemoveTypeLib(module.typelib.libid)) return kStatusTypeLibRegistration;
  for (const ClassInfo& info : module.classes) {
    if (!registry.RemoveClass(info.clsid)) return kStatusClassRegistration;
  }
  return kZbxOk;
}

ZbxStatus ModuleGetClassObject(const ZbxGuid* clsid, const ZbxGuid* iid, void** out) {
  if (out == nullptr || clsid == nullptr) return kStatusPointer;
  *out = nullptr;
  const ClassInfo* info = FindModuleClass(*clsid);
  if (info == nullptr) return kStatusClassNotAvailable;
  auto* factory = new (std::nothrow) ClassFactory(*info);
  if (factory == nullptr) return kStatusOutOfMemory;
  const ZbxStatus status = factory->QueryInterface(iid, out);
  factory->Release();
  return status;
}

ZbxStatus ModuleCanUnloadNow() { return g_objects == 0 && g_locks == 0 ? kZbxOk : kZbxFalse; }

}  // namespace zbx
