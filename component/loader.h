#pragma once
// The host side: finds a class in the registry by class id or program id, opens its module
// and asks the module's class factory for an object.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "component/abi.h"
#include "component/registry.h"

namespace zbx {

class ModuleLoader {
 public:
  explicit ModuleLoader(ClassRegistry registry = ClassRegistry::ForUser())
      : registry_(std::move(registry)) {}
  // Modules stay open: objects from them may outlive the loader.
  ~ModuleLoader() = default;
  ModuleLoader(const ModuleLoader&) = delete;
  ModuleLoader& operator=(const ModuleLoader&) = delete;

  // "{CLSID}" or a program id.
  std::optional<ClassRecord> Resolve(std::string_view class_name) const;

  // A new object of the class, as interface `iid`, with one reference for the caller.
  // *error receives a readable reason on failure.
  ZbxStatus CreateObject(std::string_view class_name, const ZbxGuid& iid, void** out,
                         std::string* error = nullptr);

  // Calls the module's DllRegisterServer (or DllUnregisterServer) and returns its status.
  ZbxStatus CallRegistration(const std::string& module_path, bool unregister,
                             std::string* error = nullptr);

  // Closes every module whose DllCanUnloadNow answers 0.
  void FreeUnusedModules();

  const ClassRegistry& registry() const { return registry_; }

 private:
  void* OpenModule(const std::string& path, std::string* error);

  ClassRegistry registry_;
  std::map<std::string, void*> modules_;
};

}  // namespace zbx
