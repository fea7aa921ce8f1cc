#include "component/loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>

#include "component/guid.h"
#include "component/linked_module.h"
#include "component/ref.h"
#include "component/status.h"

namespace zbx {

namespace {

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

std::map<std::string, LinkedModule>& LinkedModules() {
  static auto* modules = new std::map<std::string, LinkedModule>();
  return *modules;
}

}  // namespace

void LinkModule(const std::string& path, const LinkedModule& module) {
  LinkedModules()[path] = module;
}

const LinkedModule* FindLinkedModule(const std::string& path) {
  const auto found = LinkedModules().find(path);
  return found != LinkedModules().end() ? &found->second : nullptr;
}

std::optional<ClassRecord> ModuleLoader::Resolve(std::string_view class_name) const {
  if (!class_name.empty() && class_name.front() == '{') {
    const auto clsid = ParseGuid(class_name);
    return clsid ? registry_.FindClass(*clsid) : std::nullopt;
  }
  return registry_.FindProgId(class_name);
}

void* ModuleLoader::OpenModule(const std::string& path, std::string* error) {
  const auto found = modules_.find(path);
  if (found != modules_.end()) return found->second;
  // Only absolute paths: a relative one would depend on the working directory or the
  // library search path.
  if (path.empty() || path.front() != '/') {
    SetError(error, "module path is not absolute: " + path);
    return nullptr;
  }
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    SetError(error, reason != nullptr ? reason : "cannot open " + path);
    return nullptr;
  }
  modules_[path] = handle;
  return handle;
}

ZbxStatus ModuleLoader::CreateObject(std::string_view class_name, const ZbxGuid& iid, void** out,
                                     std::string* error) {
  if (out == nullptr) return kStatusPointer;
  *out = nullptr;
  const auto record = Resolve(class_name);
  if (!record) {
    SetError(error, "class not registered: " + std::string(class_name));
    return kStatusClassNotRegistered;
  }
  ZbxGetClassObjectFn get_class_object = nullptr;
  if (const LinkedModule* linked = FindLinkedModule(record->module_path)) {
    get_class_object = linked->get_class_object;
  } else {
    void* module = OpenModule(record->module_path, error);
    if (module == nullptr) return kStatusModuleNotFound;
    get_class_object = reinterpret_cast<ZbxGetClassObjectFn>(dlsym(module, "DllGetClassObject"));
  }
  if (get_class_object == nullptr) {
    SetError(error, "no DllGetClassObject in " + record->module_path);
    return kStatusEntryNotFound;
  }
  Ref<ZbxClassFactory> factory;
  ZbxStatus status = get_class_object(&record->clsid, &kIidClassFactory, factory.out());
  if (status != kZbxOk || !factory) {
    SetError(error, "the module offers no factory for " + FormatGuid(record->clsid));
    return status != kZbxOk ? status : kStatusClassNotAvailable;
  }
  status = factory->CreateInstance(nullptr, &iid, out);
  if (status != kZbxOk) SetError(error, "the factory refused: " + std::string(StatusText(status)));
  return status;
}

ZbxStatus ModuleLoader::CallRegistration(const std::string& module_path, bool unregister,
                                         std::string* error) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(module_path, ec);
  if (ec) {
    SetError(error, ec.message());
    return kStatusModuleNotFound;
  }
  const std::string path = absolute.lexically_normal().string();
  const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  ZbxRegisterServerFn fn = nullptr;
  if (const LinkedModule* linked = FindLinkedModule(path)) {
    fn = unregister ? linked->unregister_server : linked->register_server;
  } else {
    void* module = OpenModule(path, error);
    if (module == nullptr) return kStatusModuleNotFound;
    fn = reinterpret_cast<ZbxRegisterServerFn>(dlsym(module, entry));
  }
  if (fn == nullptr) {
    SetError(error, std::string("no ") + entry + " in " + module_path);
    return kStatusEntryNotFound;
  }
  return fn();
}

void ModuleLoader::FreeUnusedModules() {
  for (auto it = modules_.begin(); it != modules_.end();) {
    auto can_unload = reinterpret_cast<ZbxCanUnloadNowFn>(dlsym(it->second, "DllCanUnloadNow"));
    if (can_unload != nullptr && can_unload() == kZbxOk) {
      dlclose(it->second);
      it = modules_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace zbx
